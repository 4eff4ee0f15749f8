// The block a text takes in canvas units, measured from its font's metrics as the window's
// text renderer draws it: at the whole pixel size the canvas scale gives the font, lines broken
// at line feeds (a final one ends the last line without starting another), a line too wide at
// its last run of spaces and a word wider than the line between two characters, each line as
// high as the font's line height in whole pixels, times the spacing. The layout pass sizes texts
// by it, the same headless and in the window. Builds on FontMetrics.
#pragma once

#include <string_view>

namespace holdout::platform {

class FontMetrics;

class TextLayout {
public:
    struct Block {
        float width = 0;  // of the widest line, its trailing spaces left out
        float height = 0; // lines times the line height
        int lines = 0;
    };

    // The smallest pixel size a text is drawn at however small the canvas scale makes it (a
    // landscape window shrinks a portrait layout to a third), unless its own size is smaller.
    static constexpr int minimumPixelSize = 12;
    // The whole pixel size the font is opened at: the size at the canvas scale, at least
    // minimumPixelSize (or the text's own size, when that is smaller).
    static int pixelSize(float fontSize, float pixelsPerUnit);

    // `wrapWidth` below 0: lines break at line feeds only. `pixelsPerUnit` is the canvas scale
    // on the screen (1 without a canvas).
    static Block measure(const FontMetrics& font, std::string_view utf8, float fontSize,
                         float lineSpacing, float wrapWidth, float pixelsPerUnit = 1);
};

} // namespace holdout::platform
