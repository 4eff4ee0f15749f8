// Base of the interactive widgets (Button, Toggle, Slider, Scrollbar, InputField): whether the
// player may use it, the pressed state a front end reports, and the tint its target graphic
// takes in the normal, pressed and disabled looks. Builds on Graphic and the world's Handle.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Color.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Selectable : public Component {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic; // optional: the graphic that shows the look
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};

    static void describe(TypeBuilder<Selectable>& t);

    // --- lifecycle
    void onDisable() override { pressed_ = false; }

    // --- bindable operations
    void setInteractable(bool value);
    // A complete press and release on the widget; what it does is the widget's own.
    virtual void click() {}

    // --- pointer state (reported by the front end)
    void setPressed(bool pressed);
    bool pressed() const { return pressed_; }

    // --- queries
    // Usable now: interactable, and its object active with this component enabled.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // The tint to multiply the target graphic's colour by for the current look.
    Color tint() const;

private:
    bool pressed_ = false;
};

} // namespace holdout::platform
