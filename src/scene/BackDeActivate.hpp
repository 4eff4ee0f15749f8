// The back key of a screen (Escape, or a phone's back button): placed on the screen's object,
// its deactivate() switches deactivateGO (usually that screen) off and activateGO on, on the key
// or from a designer list (a close button). While it is active and deactivateGO is on, the
// screen is open over the game: the card leaves the pointer and the keys alone, the back key
// goes to the screen opened last and never also quits.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/ModalScreen.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class BackDeActivate final : public platform::ModalScreen {
public:
    // --- designer fields, each optional
    platform::Handle<platform::GameObject> deactivateGO;
    platform::Handle<platform::GameObject> activateGO;

    static void describe(platform::TypeBuilder<BackDeActivate>& t);

    // --- bindable operations
    void deactivate();

    // --- the screen
    // Open while active, until the object the back key switches off is off: a BackDeActivate
    // beside the screen it closes does not hold the table once that screen is gone.
    bool isOpen() const override;
    void backKey() override { deactivate(); }
};

} // namespace holdout
