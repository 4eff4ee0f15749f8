// The reign's score from the values and counters, stored and handed on as experience.
#include "progression/scoreCalculator.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/math/Math.hpp"
#include "platform/world/World.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/scoreCounter.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

// Builds a float sum on request and passes it to the counters, the level and the listeners. awake
// registers the component as the world's current instance, which instance then returns.
// calculateScore starts again from zero, so a repeated call does not pile up the score, yet it
// hands over the experience again.
void scoreCalculator::scoreRelevantPair::describe(platform::Fields<scoreRelevantPair>& f) {
    f.field("valueType", &scoreRelevantPair::valueType)
        .field("multiplier", &scoreRelevantPair::multiplier);
}

scoreCalculator* scoreCalculator::instance() {
    return platform::World::currentInstance<scoreCalculator>();
}

void scoreCalculator::describe(platform::TypeBuilder<scoreCalculator>& t) {
    t.field("score", &scoreCalculator::score)
        .field("scoreValues", &scoreCalculator::scoreValues)
        .field("extraScores", &scoreCalculator::extraScores)
        .field("highScore", &scoreCalculator::highScore)
        .field("maxHighScore", &scoreCalculator::maxHighScore);
    t.op("calculateScore", &scoreCalculator::calculateScore);
}

void scoreCalculator::awake() {
    world()->setInstance(this);
}

void scoreCalculator::calculateScore() {
    score = 0;
    const valueManager* values = valueManager::instance();
    for (const auto& pair : scoreValues) {
        // A value type the registry lacks adds nothing (the content check names it).
        const ValueScript* vs = values ? values->getFirstFittingValue(pair.valueType) : nullptr;
        // A value of 40 with a multiplier of 1.5 adds 60; a negative multiplier lowers the score.
        if (vs) score += vs->value * pair.multiplier;
    }
    for (const auto& handle : extraScores)
        if (scoreCounter* counter = handle.get()) score += static_cast<float>(counter->load());
    // Only the two counters get the rounded number; the level and the listeners receive the
    // unrounded score.
    const int rounded = platform::math::roundToInt(score);
    if (scoreCounter* last = highScore.get()) {
        // Assigned without comparison, so a lower score replaces a higher one here.
        last->score = rounded;
        last->save();
    }
    if (scoreCounter* best = maxHighScore.get()) best->setMaxScore(rounded);
    addLevelUpXp(score);
    // Listeners run last, after the counters and the level have been given the new score.
    if (!onNewScore.empty()) onNewScore.notify(score);
}

void scoreCalculator::addLevelUpXp(float xp) {
    if (DovelLevelUp* level = DovelLevelUp::instance()) level->AddXp(xp);
}

} // namespace holdout
