// Button shortcuts. The router's keyboard focus tells whether the button lies in the scope the
// keys belong to now and whether the player is on the keyboard.
#include "scene/ButtonShortcut.hpp"

#include <string>

#include "platform/log/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/KeyboardFocus.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void ButtonShortcut::describe(platform::TypeBuilder<ButtonShortcut>& t) {
    t.field("key", &ButtonShortcut::key).field("hint", &ButtonShortcut::hint);
}

// A shortcut that can never click is told once, with the object it sits on.
void ButtonShortcut::start() {
    showHint(false);
    const std::string where = "ButtonShortcut on '" + gameObject()->path() + "': ";
    if (!gameObject()->getComponent<platform::Button>())
        log::warning(where + "there is no Button on this object, so the key clicks nothing");
    else if (key == platform::KeyCode::None)
        log::warning(where + "no key is set, so the button has no shortcut");
}

void ButtonShortcut::update() {
    platform::UiPointerRouter& router = platform::UiPointerRouter::of(*world());
    const platform::KeyboardFocus& keys = router.keyboardFocus();
    if (keys.keyboardInUse() != hintShown_) showHint(keys.keyboardInUse());
    platform::Input& input = world()->input();
    if (!input.keyDown(key) || router.focusedField()) return;
    auto* button = gameObject()->getComponent<platform::Button>();
    if (!button || !button->isInteractable() || !platform::KeyboardFocus::inScope(*button, router))
        return;
    input.consumeKeyDown(platform::Input::keyName(key));
    button->click();
}

void ButtonShortcut::showHint(bool shown) {
    hintShown_ = shown;
    if (platform::GameObject* object = hint.get()) object->setActive(shown);
}

} // namespace holdout
