// The achievement checks of `holdout check`: stage targets that do not rise (a later stage
// reached no later than an earlier one hides it, since only the highest stage reached shows),
// and achievements that no event list of the scene or of a template raises, so they are never
// reached. Runs on a scene after its first frame, with the templates built as prototypes beside
// it (cards call the scene's addAchievement handles).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"

namespace holdout::platform {
class Component;
class World;
} // namespace holdout::platform

namespace holdout::tools {

class AchievementCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;
    // "<scene file>: <JSON path of the component>: " for a component of the scene.
    using Where = std::function<std::string(const platform::Component&)>;

    AchievementCheck(platform::World& world, Where where, Report report);

    // Every AchievementsScript of the scene; the number of findings.
    std::size_t run();

private:
    std::vector<platform::Component*> sceneComponents() const;
    // The components of every template's prototype.
    std::vector<platform::Component*> templateComponents() const;

    platform::World& world_;
    Where where_;
    Report report_;
};

} // namespace holdout::tools
