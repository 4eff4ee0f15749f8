// A text widget: UTF-8 text in a font file under the content folder, size, colour (from
// Graphic), anchor within its rectangle, wrapping and shrink-to-fit. The rules write its text;
// the layout pass asks it the size of its block (TextLayout over the font's metrics). Builds on
// Graphic.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Font.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Graphic.hpp"

namespace holdout::platform {

// Where the text block sits in the widget's rectangle: rows upper, middle, lower.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class Text : public Graphic {
public:
    std::string text;
    Font font; // "fonts/....ttf"; empty: the front end's default font
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;     // break lines at the rectangle's width; else run past it
    bool bestFit = false; // shrink below fontSize until the text fits the rectangle
    float lineSpacing = 1.0f;

    // Text starts dark grey rather than the white of other graphics, as designers expect.
    Text();

    static void describe(TypeBuilder<Text>& t);

    // --- bindable operations
    void setText(const std::string& value) { text = value; }

    // --- drawing
    // Whether the front ends draw `text` in this widget's rectangle. A widget that only keeps a
    // text for another to show (it types it out elsewhere) says no.
    virtual bool drawsOwnText() const { return true; }

    // --- layout, in canvas units
    // The widest line, unwrapped.
    float preferredWidth() const;
    // The block's height at `width` (its lines wrapped there when `wrap` is set).
    float preferredHeight(float width) const;

private:
    // The last answer of each query, asked again every frame while nothing changed.
    struct Measured {
        std::string text, font;
        int fontSize = 0;
        float lineSpacing = 0, width = 0, scale = 0, result = 0;
        bool wrap = false, valid = false;
    };
    float measured(Measured& cache, float width, bool height) const;
    // Pixels per canvas unit: the scale of the root canvas on the screen, 1 without one.
    float pixelsPerUnit() const;
    mutable Measured width_, height_;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::TextAnchor> {
    static std::string_view typeName() { return "TextAnchor"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "UpperLeft"},  {1, "UpperCenter"},  {2, "UpperRight"},
            {3, "MiddleLeft"}, {4, "MiddleCenter"}, {5, "MiddleRight"},
            {6, "LowerLeft"},  {7, "LowerCenter"},  {8, "LowerRight"}};
        return e;
    }
};
