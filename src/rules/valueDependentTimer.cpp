// The timer's cycle. A period of zero or less (a value read as the period may be 0) still waits
// one frame per cycle, so the lists never run in a loop without a frame in between.
#include "rules/valueDependentTimer.hpp"

#include "flow/CardStack.hpp"
#include "platform/data/FieldCodec.hpp"
#include "rules/Condition.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void valueDependentTimer::describe(platform::TypeBuilder<valueDependentTimer>& t) {
    t.field("conditionsToTest", &valueDependentTimer::conditionsToTest)
        .field("deltaTimeCycle", &valueDependentTimer::deltaTimeCycle)
        .field("deltaTimeCycleFromValue", &valueDependentTimer::deltaTimeCycleFromValue)
        .field("timeCycleValue", &valueDependentTimer::timeCycleValue)
        .field("onlyCountWhileGameActive", &valueDependentTimer::onlyCountWhileGameActive)
        .field("OnConditionsTrue", &valueDependentTimer::OnConditionsTrue)
        .field("OnConditionsFalse", &valueDependentTimer::OnConditionsFalse);
}

void valueDependentTimer::start() {
    startTask(cycle());
}

bool valueDependentTimer::counting() const {
    if (!onlyCountWhileGameActive) return true;
    const CardStack* stack = CardStack::instance();
    return stack && stack->getCardMoveEnabled();
}

platform::Task valueDependentTimer::cycle() {
    co_await platform::nextFrame();
    while (true) {
        if (!counting()) {
            co_await platform::nextFrame();
            continue;
        }
        if (Condition::allMet(conditionsToTest))
            OnConditionsTrue.invoke();
        else
            OnConditionsFalse.invoke();
        if (deltaTimeCycleFromValue) {
            valueManager* registry = valueManager::instance();
            if (ValueScript* vs =
                    registry ? registry->getFirstFittingValue(timeCycleValue) : nullptr)
                deltaTimeCycle = vs->value;
        }
        if (deltaTimeCycle > 0)
            co_await platform::seconds(deltaTimeCycle);
        else
            co_await platform::nextFrame();
    }
}

} // namespace holdout
