// Modal screens: opening and closing by activation; the pointer router learns of them through
// their enable and disable steps, so a screen deactivated any other way closes too.
#include "platform/ui/ModalScreen.hpp"

#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

void ModalScreen::describe(TypeBuilder<ModalScreen>& t) {
    t.field("closeOnBackKey", &ModalScreen::closeOnBackKey)
        .field("OnOpen", &ModalScreen::OnOpen)
        .field("OnClose", &ModalScreen::OnClose);
    t.op("open", &ModalScreen::open)
        .op("close", &ModalScreen::close)
        .op("toggle", &ModalScreen::toggle);
}

void ModalScreen::onEnable() {
    world()->pointerRouter().screenOpened(*this);
}

void ModalScreen::onDisable() {
    world()->pointerRouter().screenClosed(*this);
}

void ModalScreen::open() {
    if (!gameObject() || (gameObject()->activeSelf() && enabled())) return;
    setEnabled(true);
    gameObject()->setActive(true);
    OnOpen.invoke();
}

void ModalScreen::close() {
    if (!gameObject() || !gameObject()->activeSelf()) return;
    gameObject()->setActive(false);
    OnClose.invoke();
}

void ModalScreen::toggle() {
    if (gameObject() && gameObject()->activeSelf() && enabled())
        close();
    else
        open();
}

} // namespace holdout::platform
