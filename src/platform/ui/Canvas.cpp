// Canvas scaling. Blending the logarithms of the two ratios keeps the factor symmetric: a screen
// twice as wide and half as high as the reference scales by 1 at a match of 0.5.
#include "platform/ui/Canvas.hpp"

#include <cmath>

#include "platform/world/Mathf.hpp"

namespace holdout::platform {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor(int screenW, int screenH) const {
    // A degenerate screen or reference has no meaningful ratio; draw unscaled.
    if (screenW <= 0 || screenH <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    float logWidth = std::log2(static_cast<float>(screenW) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screenH) / referenceResolution.y);
    return std::exp2(Mathf::lerp(logWidth, logHeight, matchWidthOrHeight));
}

Rect Canvas::area(int screenW, int screenH) const {
    float scale = scaleFactor(screenW, screenH);
    return {0, 0, static_cast<float>(screenW) / scale, static_cast<float>(screenH) / scale};
}

} // namespace holdout::platform
