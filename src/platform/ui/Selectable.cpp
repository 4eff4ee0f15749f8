// Selectable state and looks.
#include "platform/ui/Selectable.hpp"

namespace holdout::platform {

// Holds the usable and pressed state of a widget and derives its tint from them on each call.
void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
    t.op("setInteractable", &Selectable::setInteractable);
}

void Selectable::setInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false; // a press cannot survive the widget being switched off
}

void Selectable::setPressed(bool pressed) {
    // A press reported while the widget is unusable is dropped, so it cannot show later; a release
    // is always stored.
    pressed_ = pressed && isInteractable();
}

Color Selectable::tint() const {
    // Tested first, so disabled wins even if pressed_ is still set.
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

} // namespace holdout::platform
