// A designer's handle on one achievement: bound to a scene event list (a card result, a button,
// a game-over list), it counts the achievement up or raises it to a number on the scene's
// AchievementsScript; without one in the scene it does nothing.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "progression/AchievementsScript.hpp"

namespace holdout {

class addAchievement final : public platform::Component {
public:
    // --- designer fields
    AchievementsScript::achievementTyp achievement = AchievementsScript::achievementTyp::marry;

    static void describe(platform::TypeBuilder<addAchievement>& t);

    // --- bindable operations
    void add_Achievement();
    void set_AchievementCounter(int newAchievementCounter);
};

} // namespace holdout
