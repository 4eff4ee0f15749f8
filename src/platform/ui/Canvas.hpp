// The root of a widget hierarchy and its scaler: widgets are laid out in reference-resolution
// units, and the canvas maps them to the screen by one scale factor that blends the width and
// height ratios on a logarithmic scale. Builds on the world's Component.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class Canvas final : public Component {
public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight = 0, // blend the two ratios by matchWidthOrHeight
        Expand = 1,             // the smaller ratio: the whole reference area stays on screen
        Shrink = 2              // the larger ratio: the reference area fills the screen
    };

    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f; // 0 follows the width ratio, 1 the height ratio
    int sortingOrder = 0;            // canvases draw in ascending order

    static void describe(TypeBuilder<Canvas>& t);

    // --- lifecycle
    // A canvas is what the pointer can hit: its World routes the pointer from now on.
    void awake() override;

    // --- scaling
    // Screen pixels per canvas unit for a screen of `screenW` x `screenH` pixels.
    float scaleFactor(int screenW, int screenH) const;
    // The canvas's own area in canvas units: the screen divided by the scale factor.
    Rect area(int screenW, int screenH) const;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::Canvas::ScreenMatchMode> {
    static std::string_view typeName() { return "Canvas.ScreenMatchMode"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "MatchWidthOrHeight"}, {1, "Expand"}, {2, "Shrink"}};
        return e;
    }
};
