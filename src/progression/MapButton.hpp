// One goal on the map screen: hidden until the player's level shows it (or its prerequisite goal
// is complete), locked until the level unlocks it and its status is open, then showing its
// progress; a completed goal leaves the map. Reads the goal's "map<n>Status" and
// "map<n>Progress" values and "levelUp_actualLevel" whenever it becomes active. Builds on
// SecurePlayerPrefs.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
class Text;
} // namespace platform

class MapButton final : public platform::Component {
public:
    // --- designer fields, in declaration order
    int goalNumber = 0;
    int levelNeededToUnlock = 0;
    std::string textGoalDesc;
    int showOnLevel = 0;
    bool isTherePreReqToShow = false;
    int goalPreReq = 0;
    std::string textUnlockDesc;
    platform::Handle<platform::GameObject> buttonLocked, buttonUnlocked, buttonComplete;
    platform::Handle<platform::Text> unlockedPercentText, completePercentText, helpText;
    int currentLevel = 0;
    int mapButtonStatus = 0; // 0 locked, 1 unlocked, 2 complete
    int preReqStatus = 0;
    float mapButtonProgress = 0; // percent
    float goalProgress = 0;      // 0 to 1

    static void describe(platform::TypeBuilder<MapButton>& t);

    // --- lifecycle
    void onEnable() override;

    // --- bindable operations
    // The help line: how to unlock the goal while it is locked, else what it asks.
    void ShowHelpText();

    // --- queries
    bool isLocked() const { return mapButtonStatus != 1 || currentLevel < levelNeededToUnlock; }

    // "map" + goal + "Status" / "Progress": the value names a goal's state is stored under.
    static std::string statusKey(int goal);
    static std::string progressKey(int goal);
    // The goal progress as the map shows it: the fraction times 100 and "%".
    static std::string percentText(float fraction);

private:
    void readSaveData();
    void setButtonStates();
    void hide();
};

} // namespace holdout
