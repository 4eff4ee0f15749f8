// The score of a finished reign: a weighted sum of chosen values plus chosen counters. Writes the
// rounded score into a last-score and a best-score counter and hands the score to the level as
// experience. One per scene; builds on valueManager, scoreCounter and DovelLevelUp.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class scoreCounter;

class scoreCalculator final : public platform::Component {
public:
    struct scoreRelevantPair {
        valueDefinitions::values valueType = valueDefinitions::values::soldiers;
        float multiplier = 1;
        static void describe(platform::Fields<scoreRelevantPair>& f);
    };

    // --- designer fields, in declaration order
    float score = 0; // the last computed score, unrounded
    platform::Notifier<float> onNewScore;
    std::vector<scoreRelevantPair> scoreValues;
    std::vector<platform::Handle<scoreCounter>> extraScores;
    platform::Handle<scoreCounter> highScore;    // optional: receives the last score
    platform::Handle<scoreCounter> maxHighScore; // optional: keeps the best score

    static scoreCalculator* instance();
    static void describe(platform::TypeBuilder<scoreCalculator>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    void calculateScore();

    // --- experience (skipped without a level in the scene)
    void addLevelUpXp(float xp);
};

} // namespace holdout
