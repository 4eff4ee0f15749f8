// An image chosen by conditions and a value: the true set of threshold rows when every
// condition holds (an empty list holds), else the false set, and in it the row for the value.
// Automatic components test every frame from one frame after start-up; manual ones only on
// ExecuteConditionCheck().
#pragma once

#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/EventScript.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class valueDependentConditionalImages final : public platform::Component {
public:
    enum class E_EventExecutionType : int { automatic = 0, manual = 1 };

    // --- designer fields, in declaration order
    E_EventExecutionType actualizationType = E_EventExecutionType::automatic;
    std::vector<EventScript::condition> conditionsToTest;
    platform::Handle<platform::Image> targetImage;
    valueDefinitions::values modifier = valueDefinitions::values::name;
    std::vector<ValueScript::valueToIcon> TrueSpriteSet;
    std::vector<ValueScript::valueToIcon> FalseSpriteSet;

    static void describe(platform::TypeBuilder<valueDependentConditionalImages>& t);

    // --- lifecycle
    void start() override;

    // --- bindable operations
    void ExecuteConditionCheck();

private:
    platform::Task everyFrame();
};

} // namespace holdout

template <>
struct holdout::platform::EnumTraits<
    holdout::valueDependentConditionalImages::E_EventExecutionType> {
    static std::string_view typeName() {
        return "valueDependentConditionalImages.E_EventExecutionType";
    }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "automatic"}, {1, "manual"}};
        return e;
    }
};
