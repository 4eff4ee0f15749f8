// The goal card's progress display.
#include "progression/MapGoalCards.hpp"

#include "platform/data/FieldCodec.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "progression/MapButton.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Turns one stored percent into an image fill and two texts each time the component is enabled.
// The percent is floored, then scaled to a clamped fraction, and both the image and the texts are
// made from that fraction. onEnable overwrites the level, percent and fraction fields, so values
// set for them in the scene do not last.
void MapGoalCards::describe(platform::TypeBuilder<MapGoalCards>& t) {
    t.field("goalNumber", &MapGoalCards::goalNumber)
        .field("Complete", &MapGoalCards::Complete)
        .field("unlockedPercentText", &MapGoalCards::unlockedPercentText)
        .field("completePercentText", &MapGoalCards::completePercentText)
        .field("currentLevel", &MapGoalCards::currentLevel)
        .field("mapButtonProgress", &MapGoalCards::mapButtonProgress)
        .field("goalProgress", &MapGoalCards::goalProgress);
}

void MapGoalCards::onEnable() {
    currentLevel = SecurePlayerPrefs::GetInt("levelUp_actualLevel");
    // The floor comes before the division: a stored 47.8 becomes 47, then 0.47. A stored 130 is
    // clamped to 1.0 in goalProgress, while mapButtonProgress keeps 130.
    mapButtonProgress = std::floor(SecurePlayerPrefs::GetFloat(MapButton::progressKey(goalNumber)));
    goalProgress = std::clamp(mapButtonProgress / 100.0f, 0.0f, 1.0f);
    if (platform::GameObject* complete = Complete.get())
        if (auto* image = complete->getComponent<platform::Image>())
            image->setFillAmount(goalProgress);
    const std::string percent = MapButton::percentText(goalProgress);
    if (platform::Text* text = unlockedPercentText.get()) text->setText(percent);
    if (platform::Text* text = completePercentText.get()) text->setText(percent);
}

} // namespace holdout
