// Whether the pointer is held on a widget: ispressed turns true when the pointer goes down on
// the object's widget (any graphic that catches the pointer) and false when it comes up, for
// designer components that act while a button is held. When the object has an Animator, its
// bool parameter "ispressed" follows too, so the animation set can give the widget a pressed
// look (a parameter track on it).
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
    void pointerDown() override { setPressed(true); }
    void pointerUp() override { setPressed(false); }

private:
    void setPressed(bool pressed);
};

} // namespace holdout
