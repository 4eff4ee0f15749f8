// A screen shown over the game (an inventory, a log): opening it activates its object, closing
// deactivates it. While one is open the interface owns the pointer and the keys, so game code
// that reads them raw (the card's swipe) leaves them alone, and the back key (Escape, which is
// also a phone's back button) closes the topmost open screen instead of reaching the game.
// Builds on the World's UiPointerRouter, which keeps the open screens in the order they opened.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class ModalScreen final : public Component {
public:
    bool closeOnBackKey = true;
    EventList OnOpen;  // after the screen became active
    EventList OnClose; // after it became inactive

    static void describe(TypeBuilder<ModalScreen>& t);

    // --- lifecycle
    void onEnable() override;
    void onDisable() override;

    // --- bindable operations
    void open();
    void close();
    void toggle();

    // --- queries
    bool isOpen() const { return isActiveAndEnabled(); }
};

} // namespace holdout::platform
