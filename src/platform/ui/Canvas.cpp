// Canvas scaling. Blending the logarithms of the two ratios keeps the factor symmetric: a screen
// twice as wide and half as high as the reference scales by 1 at a match of 0.5. Expand keeps
// the whole reference area visible (a portrait game in a landscape window), Shrink fills the
// screen with it.
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::awake() {
    UiPointerRouter::of(*world());
}

float Canvas::scaleFactor(int screenW, int screenH) const {
    // A degenerate screen or reference has no meaningful ratio; draw unscaled.
    if (screenW <= 0 || screenH <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    float byWidth = static_cast<float>(screenW) / referenceResolution.x;
    float byHeight = static_cast<float>(screenH) / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    return std::exp2(math::lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

Rect Canvas::area(int screenW, int screenH) const {
    float scale = scaleFactor(screenW, screenH);
    return {0, 0, static_cast<float>(screenW) / scale, static_cast<float>(screenH) / scale};
}

} // namespace holdout::platform
