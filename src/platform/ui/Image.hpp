// An image widget: a sprite drawn in its rectangle, tinted by the Graphic colour, stretched,
// nine-sliced, tiled or partly filled (bars, radial timers). The rules set its sprite, colour
// and fill amount. Builds on Graphic and Sprite.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Graphic.hpp"

namespace holdout::platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

// How a Filled image reveals itself; fillOrigin picks the starting edge or corner of the method.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image final : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void describe(TypeBuilder<Image>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    void setSprite(const Sprite& s) { sprite = s; }
    void setFillAmount(float amount);

    // --- queries
    float fillAmount() const { return fillAmount_; }

private:
    float fillAmount_ = 1.0f; // 0..1
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::ImageType> {
    static std::string_view typeName() { return "ImageType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "Simple"}, {1, "Sliced"}, {2, "Tiled"}, {3, "Filled"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::platform::FillMethod> {
    static std::string_view typeName() { return "FillMethod"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Horizontal"},
                                          {1, "Vertical"},
                                          {2, "Radial90"},
                                          {3, "Radial180"},
                                          {4, "Radial360"}};
        return e;
    }
};
