// Whether the pointer is held on a widget: ispressed turns true when the pointer goes down on
// the object's widget (any graphic that catches the pointer) and false when it comes up, for
// designer components that act while a button is held.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace holdout {

class ButtonPressed final : public platform::PointerHandler {
public:
    // --- designer fields
    bool ispressed = false;

    static void describe(platform::TypeBuilder<ButtonPressed>& t);

    // --- pointer events
    void pointerDown() override { ispressed = true; }
    void pointerUp() override { ispressed = false; }
};

} // namespace holdout
