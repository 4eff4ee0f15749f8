// Graphic fields and the runtime fade.
#include "platform/ui/Graphic.hpp"

#include "platform/math/Math.hpp"

namespace holdout::platform {

Graphic::~Graphic() = default;

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::setCanvasAlpha(float alpha) {
    canvasAlpha_ = math::clamp01(alpha);
}

} // namespace holdout::platform
