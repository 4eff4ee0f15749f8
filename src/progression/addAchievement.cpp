// Forwarding of designer bindings to the scene's achievements.
#include "progression/addAchievement.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

// Forwards event-list calls to the scene's AchievementsScript together with the achievement chosen
// in the field. The instance is looked up on each call and not kept.
void addAchievement::describe(platform::TypeBuilder<addAchievement>& t) {
    t.field("achievement", &addAchievement::achievement);
    t.op("add_Achievement", &addAchievement::add_Achievement)
        .op("set_AchievementCounter", &addAchievement::set_AchievementCounter);
}

void addAchievement::add_Achievement() {
    if (AchievementsScript* achievements = AchievementsScript::instance())
        achievements->addAchievement(achievement);
}

// The caller supplies only the number; which achievement it applies to comes from the component's
// field.
void addAchievement::set_AchievementCounter(int newAchievementCounter) {
    if (AchievementsScript* achievements = AchievementsScript::instance())
        achievements->setAchievementCounter(achievement, newAchievementCounter);
}

} // namespace holdout
