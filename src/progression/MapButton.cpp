// The map goal's visibility, lock and progress from the stored values. The help texts are
// terms, shown translated with their placeholders filled.
#include "progression/MapButton.hpp"

#include "platform/data/FieldCodec.hpp"

#include <algorithm>
#include <cmath>

#include "platform/text/NumberFormat.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "records/TextReplacement.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {
// Decides from stored values whether a map goal is hidden, locked or open with its progress. Each
// time the button is enabled it reads the level, status and progress into its fields, then tests
// whether the goal may show at all, and last sets the three button objects. isLocked and the help
// text rely on those fields, so they reflect the last read and not the store itself.
void setActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.get()) o->setActive(active);
}
} // namespace

void MapButton::describe(platform::TypeBuilder<MapButton>& t) {
    t.field("goalNumber", &MapButton::goalNumber)
        .field("levelNeededToUnlock", &MapButton::levelNeededToUnlock)
        .field("textGoalDesc", &MapButton::textGoalDesc)
        .field("showOnLevel", &MapButton::showOnLevel)
        .field("isTherePreReqToShow", &MapButton::isTherePreReqToShow)
        .field("goalPreReq", &MapButton::goalPreReq)
        .field("textUnlockDesc", &MapButton::textUnlockDesc)
        .field("buttonLocked", &MapButton::buttonLocked)
        .field("buttonUnlocked", &MapButton::buttonUnlocked)
        .field("buttonComplete", &MapButton::buttonComplete)
        .field("unlockedPercentText", &MapButton::unlockedPercentText)
        .field("completePercentText", &MapButton::completePercentText)
        .field("helpText", &MapButton::helpText)
        .field("currentLevel", &MapButton::currentLevel)
        .field("mapButtonStatus", &MapButton::mapButtonStatus)
        .field("preReqStatus", &MapButton::preReqStatus)
        .field("mapButtonProgress", &MapButton::mapButtonProgress)
        .field("goalProgress", &MapButton::goalProgress);
    t.op("ShowHelpText", &MapButton::ShowHelpText);
}

// Goal 3 gives "map3Status". The same builder serves the button's own goal and its prerequisite,
// so one button can read another goal's state.
std::string MapButton::statusKey(int goal) {
    return "map" + std::to_string(goal) + "Status";
}
std::string MapButton::progressKey(int goal) {
    return "map" + std::to_string(goal) + "Progress";
}

std::string MapButton::percentText(float fraction) {
    return platform::NumberFormat::general(fraction * 100.0f) + "%";
}

void MapButton::onEnable() {
    gameObject()->setActive(true);
    // Must come before the tests below, which use the level and status it reads.
    readSaveData();
    if (!isTherePreReqToShow) {
        // The level test applies only to goals without a prerequisite; with one, showOnLevel is
        // ignored.
        if (currentLevel < showOnLevel) return hide();
    } else {
        preReqStatus =
            static_cast<int>(std::floor(SecurePlayerPrefs::GetFloat(statusKey(goalPreReq))));
        // Status is stored as a float and rounded down, so 1.9 counts as 1 and the prerequisite is
        // complete only from 2 on.
        if (preReqStatus < 2) return hide();
    }
    setButtonStates();
}

void MapButton::readSaveData() {
    currentLevel = SecurePlayerPrefs::GetInt("levelUp_actualLevel");
    mapButtonStatus =
        static_cast<int>(std::floor(SecurePlayerPrefs::GetFloat(statusKey(goalNumber))));
    mapButtonProgress = std::floor(SecurePlayerPrefs::GetFloat(progressKey(goalNumber)));
    // A stored 45.7 was floored to 45 and becomes 0.45 here; the clamp holds values outside 0 to
    // 100 within the bar. With another status goalProgress keeps its earlier value.
    if (mapButtonStatus == 0 || mapButtonStatus == 1)
        goalProgress = std::clamp(mapButtonProgress / 100.0f, 0.0f, 1.0f);
}

void MapButton::hide() {
    gameObject()->setActive(false);
}

void MapButton::setButtonStates() {
    // Tested before the lock, because isLocked() is also true for a completed goal: it treats any
    // status but 1 as locked.
    if (mapButtonStatus == 2) return hide();
    if (isLocked()) {
        setActive(buttonLocked, true);
        setActive(buttonUnlocked, false);
        setActive(buttonComplete, false);
        return;
    }
    setActive(buttonLocked, false);
    // The unlocked and complete objects are on together; the complete one's image is filled only
    // as far as the progress, 0.45 for 45 percent.
    setActive(buttonUnlocked, true);
    setActive(buttonComplete, true);
    if (platform::GameObject* complete = buttonComplete.get())
        if (auto* image = complete->getComponent<platform::Image>())
            image->setFillAmount(goalProgress);
    const std::string percent = percentText(goalProgress);
    if (platform::Text* text = unlockedPercentText.get()) text->setText(percent);
    if (platform::Text* text = completePercentText.get()) text->setText(percent);
}

void MapButton::ShowHelpText() {
    // A completed goal would pass for locked below and show the unlock text, so it leaves the help
    // line alone.
    if (mapButtonStatus == 2) return;
    if (platform::Text* text = helpText.get())
        text->setText(
            TextReplacement::TranslateAndReplace(isLocked() ? textUnlockDesc : textGoalDesc));
}

} // namespace holdout
