// Event lists invoked when conditions change: OnConditionsTrue or OnConditionsFalse for the
// outcome of the conditions, when it differs from the last one (or always, when forced).
// Automatic components invoke the list of the current state once one frame after start-up and
// then only on a change; ExecuteConditionCheck() forces the list of the current state.
#pragma once

#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class valueDependentEvent final : public platform::Component {
public:
    enum class E_EventExecutionType : int { automatic = 0, manual = 1 };

    // --- designer fields, in declaration order
    E_EventExecutionType triggerType = E_EventExecutionType::automatic;
    std::vector<EventScript::condition> conditionsToTest;
    platform::EventList OnConditionsTrue;
    platform::EventList OnConditionsFalse;
    bool lastResult = false;

    static void describe(platform::TypeBuilder<valueDependentEvent>& t);

    // --- lifecycle
    void start() override;

    // --- bindable operations
    void ExecuteConditionCheck() { test(true); }

    // --- the test
    void test(bool force);

private:
    platform::Task everyFrame();
};

} // namespace holdout

template <>
struct holdout::platform::EnumTraits<holdout::valueDependentEvent::E_EventExecutionType> {
    static std::string_view typeName() { return "valueDependentEvent.E_EventExecutionType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "automatic"}, {1, "manual"}};
        return e;
    }
};
