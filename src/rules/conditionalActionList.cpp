// The rule list's timing and edge detection. Outcomes are first taken a frame after start-up,
// when the values have registered, without firing; each test pass then compares against the
// outcome remembered from the pass before. A closed gate leaves the remembered outcomes alone.
#include "rules/conditionalActionList.hpp"

#include "flow/CardStack.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void conditionalActionList::C_ValueContentToAction::describe(
    platform::Fields<C_ValueContentToAction>& f) {
    f.field("elementCondition", &C_ValueContentToAction::elementCondition)
        .field("changes", &C_ValueContentToAction::changes)
        .field("_event", &C_ValueContentToAction::_event)
        .field("evaluationResult", &C_ValueContentToAction::evaluationResult)
        .field("lastEvaluationResult", &C_ValueContentToAction::lastEvaluationResult);
}

void conditionalActionList::describe(platform::TypeBuilder<conditionalActionList>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("preConditions", &conditionalActionList::preConditions)
        .field("testTiming", &conditionalActionList::testTiming)
        .field("executionBehavior", &conditionalActionList::executionBehavior)
        .field("actionList", &conditionalActionList::actionList)
        .field("cardStack", &conditionalActionList::cardStack);
    t.op("ExecuteCheck", &conditionalActionList::ExecuteCheck);
}

// --- lifecycle ------------------------------------------------------------------------------

void conditionalActionList::start() {
    TranslatableContent::start();
    if (CardStack* stack = CardStack::instance()) {
        subscribedStack_.reset(stack);
        subscription_ = stack->OnCardDestroy.subscribe([this] {
            if (testTiming == E_InvokeTimingTypes::onCardDestroy) executionLogic();
        });
    }
    startTask(testLoop());
}

void conditionalActionList::onDestroy() {
    if (CardStack* stack = subscribedStack_.get()) stack->OnCardDestroy.unsubscribe(subscription_);
    subscribedStack_.reset();
    subscription_ = 0;
}

platform::Task conditionalActionList::testLoop() {
    co_await platform::nextFrame();
    initialiseOutcomes();
    while (true) {
        if (testTiming == E_InvokeTimingTypes::cyclic) executionLogic();
        co_await platform::nextFrame();
    }
}

void conditionalActionList::initialiseOutcomes() {
    for (auto& entry : actionList)
        entry.evaluationResult = entry.lastEvaluationResult =
            entry.elementCondition.AreConditionsMet();
}

// --- test pass ------------------------------------------------------------------------------

void conditionalActionList::ExecuteCheck() {
    executionLogic();
}

void conditionalActionList::executionLogic() {
    // A pass asked for from inside a pass (an entry's list calling ExecuteCheck, directly or
    // through a value's limit list) would repeat itself without end.
    if (testing_) {
        log::error("conditionalActionList (" + gameObject()->name +
                   "): a test pass was asked for while one runs; the request is passed over.");
        return;
    }
    if (!preConditions.AreConditionsMet()) return;
    testing_ = true;
    // By index: an entry's lists may run anything, but the list itself stays as designed.
    for (std::size_t i = 0; i < actionList.size(); ++i) {
        C_ValueContentToAction& entry = actionList[i];
        entry.evaluationResult = entry.elementCondition.AreConditionsMet();
        const bool fires =
            entry.evaluationResult &&
            (executionBehavior == E_ExectionBehaviorTypes::always || !entry.lastEvaluationResult);
        if (fires) fire(i);
        actionList[i].lastEvaluationResult = actionList[i].evaluationResult;
    }
    testing_ = false;
}

void conditionalActionList::fire(std::size_t index) {
    if (platform::World* w = world(); w && w->tracing())
        w->trace("rule", platform::Json{{"object", gameObject()->path()},
                                        {"entry", static_cast<int>(index)}});
    actionList[index].changes.ExecuteEffect();
    actionList[index]._event.invoke();
}

// --- translation terms ----------------------------------------------------------------------

std::vector<std::string> conditionalActionList::getTranslatableTerms() const {
    std::vector<std::string> terms;
    for (const auto& entry : actionList) {
        std::vector<std::string> content = entry.changes.GetTranslatableContent();
        terms.insert(terms.end(), content.begin(), content.end());
    }
    return terms;
}

} // namespace holdout
