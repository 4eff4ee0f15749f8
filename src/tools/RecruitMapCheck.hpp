// The recruit and map checks of `holdout check`: what loads cleanly yet breaks the leader
// selection or the map screen. Leader lists too short for the name, portrait and surname
// indices the recruit generators draw (at the first level, and up to the level the game is
// balanced for); a recruit whose nine value changes are not nine or change values the scene
// lacks; map goals whose state no value type holds, that no card ever moves on, whose
// prerequisite is not on the map, or that a card moves on before the level at which the map
// opens them (where the level is copied into a value); a camp picture without its pictures. Runs on a scene after its
// first frame, located through the scene's WiringCheck; the cards are the deck's prototypes.
#pragma once

#include <functional>
#include <string>

#include "platform/log/Log.hpp"

namespace holdout {
class GenRandomPlayer;
class GenRandomPremiumPlayer;
class RecruitCandidate;
} // namespace holdout

namespace holdout::platform {
class World;
}

namespace holdout::tools {

class WiringCheck;

class RecruitMapCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;

    // The level up to which the leader lists should offer every name the generators can draw.
    static constexpr int levelCovered = 20;

    RecruitMapCheck(platform::World& world, const WiringCheck& locate, Report report);

    void run();
    void checkRecruits();
    void checkMap();

private:
    void checkLists(const RecruitCandidate& gen, int firstName, int surnameTop, bool premium);
    void checkChanges(const RecruitCandidate& gen, const std::string& kind);

    platform::World& world_;
    const WiringCheck& locate_;
    Report report_;
};

} // namespace holdout::tools
