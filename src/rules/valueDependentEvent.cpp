// The event's test. lastResult is written before the list runs: a list that changes the values
// (and so the outcome) is seen as a change in the next frame, not re-entered now.
#include "rules/valueDependentEvent.hpp"

#include "platform/data/FieldCodec.hpp"
#include "rules/Condition.hpp"

namespace holdout {

void valueDependentEvent::describe(platform::TypeBuilder<valueDependentEvent>& t) {
    t.field("triggerType", &valueDependentEvent::triggerType)
        .field("conditionsToTest", &valueDependentEvent::conditionsToTest)
        .field("OnConditionsTrue", &valueDependentEvent::OnConditionsTrue)
        .field("OnConditionsFalse", &valueDependentEvent::OnConditionsFalse)
        .field("lastResult", &valueDependentEvent::lastResult);
    t.op("ExecuteConditionCheck", &valueDependentEvent::ExecuteConditionCheck);
}

void valueDependentEvent::start() {
    if (triggerType == E_EventExecutionType::automatic) startTask(everyFrame());
}

platform::Task valueDependentEvent::everyFrame() {
    co_await platform::nextFrame();
    test(true);
    while (true) {
        co_await platform::nextFrame();
        test(false);
    }
}

void valueDependentEvent::test(bool force) {
    const bool result = Condition::allMet(conditionsToTest);
    const bool changed = result != lastResult;
    lastResult = result;
    if (!changed && !force) return;
    if (result)
        OnConditionsTrue.invoke();
    else
        OnConditionsFalse.invoke();
}

} // namespace holdout
