// Common base of the drawable widgets (Image, Text): their tint colour, whether they catch the
// pointer, and a runtime fade that widgets such as a toggle's checkmark use to show or hide a
// graphic without touching its designer colour. Builds on the world's Component.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Color.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // Only the concrete widgets can be placed on an object.
    ~Graphic() override = 0;

    static void describe(TypeBuilder<Graphic>& t);

    // --- colour
    void setColor(const Color& c) { color = c; }
    // Fade applied on top of `color` when drawn (0 hidden, 1 as designed); not designer data.
    float canvasAlpha() const { return canvasAlpha_; }
    void setCanvasAlpha(float alpha);

private:
    float canvasAlpha_ = 1.0f;
};

} // namespace holdout::platform
