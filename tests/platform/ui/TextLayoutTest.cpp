// Text blocks: where lines break (line feeds, the last run of spaces, inside a word too long
// for a line), what a line's width leaves out, the height from the line height and spacing;
// and, with the default game's font, the line counts the window's text renderer draws for the
// same texts and widths.
#include <gtest/gtest.h>

#include "platform/media/FontMetrics.hpp"
#include "platform/ui/TextLayout.hpp"

using namespace holdout::platform;

namespace {

struct BlockCase {
    const char* text;
    float wrap;
    int lines;
    float width;
};

} // namespace

// The estimate gives every character half an em: at size 10 a character is 5 wide and lines
// are 12 apart.
TEST(TextLayout, BreaksLinesAtFeedsSpacesAndInsideLongWords) {
    const BlockCase cases[] = {
        {"", 100, 0, 0},
        {"abc", 100, 1, 15},
        {"abc", -1, 1, 15},
        {"abc\n", 100, 1, 15},   // a final line feed starts no line
        {"abc\n\n", 100, 2, 15}, // but a blank line before it is one
        {"\n", 100, 1, 0},
        {"ab\n\ncd \n\n", 100, 4, 10}, // the game log's form: line, blank, line, blank
        {"ab cd ef", 25, 2, 25},       // "ab cd" is exactly 25
        {"ab cd ef", 24, 3, 10},
        {"ab   cd", 20, 2, 10},  // the run of spaces goes with the break
        {"abc   ", 20, 1, 15},   // trailing spaces count for nothing
        {"abcdefgh", 20, 2, 20}, // a word too long breaks between characters
        {"ab abcdefgh", 20, 3, 20},
        {"ab cd ef", -1, 1, 40}, // no wrapping: one line per paragraph
        {"  ab", 100, 1, 20},    // leading spaces are part of the line
    };
    const FontMetrics& font = FontMetrics::estimate();
    for (const BlockCase& c : cases) {
        TextLayout::Block b = TextLayout::measure(font, c.text, 10, 1, c.wrap);
        EXPECT_EQ(b.lines, c.lines) << '"' << c.text << "\" at " << c.wrap;
        EXPECT_FLOAT_EQ(b.width, c.width) << '"' << c.text << "\" at " << c.wrap;
        EXPECT_FLOAT_EQ(b.height, 12.0f * static_cast<float>(c.lines)) << c.text;
    }
    EXPECT_FLOAT_EQ(TextLayout::measure(font, "a\nb", 10, 1.5f, 100).height, 36);
    EXPECT_EQ(TextLayout::measure(font, "abc", 0, 1, 100).lines, 0) << "no size, no block";
}

// Line counts of SDL_ttf's wrapped rendering of Lato at 20 pixels (a line is 24 pixels).
TEST(TextLayout, TheDefaultGamesFontBreaksWhereTheWindowDoes) {
    auto lato = FontMetrics::ofFile(HOLDOUT_DEFAULT_CONTENT "/fonts/Lato-Regular.ttf");
    ASSERT_TRUE(lato);
    const BlockCase cases[] = {
        {"Hello", 300, 1, 0},
        {"aaaa bbbb cccc", 100, 2, 0},
        {"aaaa  bbbb", 80, 2, 0},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 100, 4, 0},
        {"The quick brown fox jumps over the lazy dog and keeps running far away", 300, 3, 0},
        {"a \n\nb \n\n", 300, 4, 0},
    };
    for (const BlockCase& c : cases) {
        TextLayout::Block b = TextLayout::measure(*lato, c.text, 20, 1, c.wrap);
        EXPECT_EQ(b.lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(b.height, 24.0f * static_cast<float>(c.lines)) << c.text;
        EXPECT_LE(b.width, c.wrap) << c.text;
    }
    // Unwrapped, "Hello" is 46 pixels wide in the window; from the tables, with kerning, 46.3.
    EXPECT_NEAR(TextLayout::measure(*lato, "Hello", 20, 1, -1).width, 46.3f, 0.05f);

    // The window's line skip at a pixel size is the line height in whole pixels, rounded up.
    struct Skip {
        float pixels, skip;
    };
    for (Skip k : {Skip{8, 10}, Skip{10, 12}, Skip{11, 14}, Skip{16, 20}, Skip{21, 26},
                   Skip{36, 44}, Skip{40, 48}})
        EXPECT_FLOAT_EQ(TextLayout::measure(*lato, "a\nb\nc", k.pixels, 1, -1).height, 3 * k.skip)
            << k.pixels;
    // A canvas drawn at 0.3 pixels per unit opens a 40 unit font at 12 pixels, whose lines
    // are 15 pixels apart: 50 units, not 48.
    TextLayout::Block small = TextLayout::measure(*lato, "a\nb", 40, 1, -1, 0.3f);
    EXPECT_FLOAT_EQ(small.height, 2 * 15 / 0.3f);
    // And it wraps at the whole pixels of the width: 220 units are 83 pixels there.
    EXPECT_EQ(TextLayout::measure(*lato, "aaaa bbbb cccc", 40, 1, 220, 0.375f).lines, 2);
    // At 0.28125 (a landscape window) the same font would open at 11 pixels; it opens at the
    // readable minimum of 12 instead, 15 pixels a line.
    EXPECT_FLOAT_EQ(TextLayout::measure(*lato, "a\nb", 40, 1, -1, 0.28125f).height,
                    2 * 15 / 0.28125f);
}

TEST(TextLayout, PixelSizeKeepsAReadableMinimum) {
    struct Case {
        float fontSize, pixelsPerUnit;
        int pixels;
    } cases[] = {
        {40, 1, 40},        // at the reference scale, the designer's size
        {42, 0.5f, 21},     // scaled down, still above the minimum
        {30, 0.28125f, 12}, // a landscape window would give 8: the minimum
        {25, 0.28125f, 12},
        {8, 0.28125f, 8}, // a text designed smaller than the minimum keeps its own size
        {8, 2, 16},
        {40, 0, 12}, // no scale at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::pixelSize(c.fontSize, c.pixelsPerUnit), c.pixels)
            << c.fontSize << " at " << c.pixelsPerUnit;
    EXPECT_EQ(TextLayout::minimumPixelSize, 12);
}
