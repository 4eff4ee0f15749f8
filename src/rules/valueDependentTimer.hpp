// Event lists at a fixed period: from one frame after start-up, OnConditionsTrue or
// OnConditionsFalse by the conditions, then a wait of deltaTimeCycle seconds of game time (read
// from a value when deltaTimeCycleFromValue is set). A timer that counts only in active play
// waits frame by frame while the card cannot move (or there is no card stack).
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class valueDependentTimer final : public platform::Component {
public:
    // --- designer fields, in declaration order
    std::vector<EventScript::condition> conditionsToTest;
    float deltaTimeCycle = 1;
    bool deltaTimeCycleFromValue = false;
    valueDefinitions::values timeCycleValue = valueDefinitions::values::name;
    bool onlyCountWhileGameActive = false;
    platform::EventList OnConditionsTrue;
    platform::EventList OnConditionsFalse;

    static void describe(platform::TypeBuilder<valueDependentTimer>& t);

    // --- lifecycle
    void start() override;

private:
    platform::Task cycle();
    bool counting() const;
};

} // namespace holdout
