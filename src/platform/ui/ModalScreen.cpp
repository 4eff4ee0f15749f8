// Modal screens: a screen registers with the pointer router while it is enabled, so a screen
// deactivated any way at all (its own back key, a button, a parent switched off) lets go.
#include "platform/ui/ModalScreen.hpp"

#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

void ModalScreen::onEnable() {
    UiPointerRouter::of(*world()).screenOpened(*this);
}

void ModalScreen::onDisable() {
    UiPointerRouter::of(*world()).screenClosed(*this);
}

} // namespace holdout::platform
