// The conditional image's test: the conditions choose the set, the value the row in it. A value
// type without a script is reported at every test and leaves the image as it is.
#include "rules/valueDependentConditionalImages.hpp"

#include "platform/data/FieldCodec.hpp"
#include "rules/Condition.hpp"
#include "rules/ThresholdRow.hpp"
#include "rules/valueDependentImages.hpp"

namespace holdout {

void valueDependentConditionalImages::describe(
    platform::TypeBuilder<valueDependentConditionalImages>& t) {
    t.field("actualizationType", &valueDependentConditionalImages::actualizationType)
        .field("conditionsToTest", &valueDependentConditionalImages::conditionsToTest)
        .field("targetImage", &valueDependentConditionalImages::targetImage)
        .field("modifier", &valueDependentConditionalImages::modifier)
        .field("TrueSpriteSet", &valueDependentConditionalImages::TrueSpriteSet)
        .field("FalseSpriteSet", &valueDependentConditionalImages::FalseSpriteSet);
    t.op("ExecuteConditionCheck", &valueDependentConditionalImages::ExecuteConditionCheck);
}

void valueDependentConditionalImages::start() {
    if (actualizationType == E_EventExecutionType::automatic) startTask(everyFrame());
}

platform::Task valueDependentConditionalImages::everyFrame() {
    co_await platform::nextFrame();
    while (true) {
        ExecuteConditionCheck();
        co_await platform::nextFrame();
    }
}

void valueDependentConditionalImages::ExecuteConditionCheck() {
    const auto& set = Condition::allMet(conditionsToTest) ? TrueSpriteSet : FalseSpriteSet;
    ValueScript* script = valueDependentImages::scriptOrError(modifier);
    if (!script) return;
    const auto* row = ThresholdRow::applicable(set, script->value);
    if (platform::Image* image = targetImage.get(); image && row) image->setSprite(row->icon);
}

} // namespace holdout
