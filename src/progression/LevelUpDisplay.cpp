// Copies the animated bar and level number of DovelLevelUp every frame.
#include "progression/LevelUpDisplay.hpp"

#include <string>

#include "platform/data/FieldCodec.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DovelLevelUp.hpp"

namespace holdout {

// Polls the scene's level-up component every frame and copies its animated bar fill and level
// number into two optional widgets, keeping no state of its own.
void LevelUpDisplay::describe(platform::TypeBuilder<LevelUpDisplay>& t) {
    t.field("xpBar", &LevelUpDisplay::xpBar)
        .field("delayedUILevelNumber", &LevelUpDisplay::delayedUILevelNumber);
}

void LevelUpDisplay::update() {
    const DovelLevelUp* level = DovelLevelUp::instance();
    // Without a level-up component the widgets keep what they last showed.
    if (!level) return;
    if (auto* slider = xpBar.get()) slider->setValue(level->getXpBarFilling());
    if (auto* text = delayedUILevelNumber.get())
        text->setText(std::to_string(level->getUiIncreasingLevelNumber()));
}

} // namespace holdout
