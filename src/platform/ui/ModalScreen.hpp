// The base of a component that stands for a screen shown over the game (an inventory, a log):
// the screen is open while the component is active and enabled and isOpen() agrees. While one
// is open the interface owns the pointer and the keys, so game code that reads them raw (the
// card's swipe) leaves them alone, and the back key (Escape, also a phone's back button) goes
// to backKey() of the screen opened last, and no further. Game code derives the designer's
// component from it; builds on the World's UiPointerRouter, which keeps the open screens in
// the order they opened.
#pragma once

#include "platform/world/Component.hpp"

namespace holdout::platform {

class ModalScreen : public Component {
public:
    // --- lifecycle: the router learns of the screen here, however its object is switched
    void onEnable() final;
    void onDisable() final;

    // --- queries
    // Open while active and enabled; a derived screen may close earlier (one whose back key
    // switched another object off while its own stays on).
    virtual bool isOpen() const { return isActiveAndEnabled(); }

    // --- the back key
    // The back key went down while this was the topmost open screen; the key is consumed.
    virtual void backKey() = 0;
};

} // namespace holdout::platform
