// Greedy line breaking over code points, with the font's advances and pair kerning in ems: a
// line takes characters while they fit; the character that overflows ends it at the start of
// the last run of spaces before it, or just before itself when the line has no such run past
// its first character. Spaces never overflow a line; at a break they are dropped.
#include "platform/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/FontMetrics.hpp"
#include "platform/text/Utf.hpp"

namespace holdout::platform {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r';
}

struct Lines {
    float widest = 0; // ems
    int count = 0;
};

// The lines of one paragraph [from, to) of `text`; `wrap` in ems, below 0 for none.
void breakParagraph(const FontMetrics& font, const std::u32string& text, std::size_t from,
                    std::size_t to, float wrap, Lines& out) {
    if (from == to) {
        ++out.count;
        return;
    }
    std::size_t start = from;
    while (start < to) {
        float width = 0, content = 0;           // so far, and up to the last character not a space
        std::size_t spaces = std::string::npos; // start of the last run of spaces
        float beforeSpaces = 0;
        std::size_t i = start;
        for (; i < to; ++i) {
            const char32_t c = text[i];
            const float advance = font.advance(c) + (i > start ? font.kerning(text[i - 1], c) : 0);
            if (isSpace(c)) {
                if (i > start && !isSpace(text[i - 1])) spaces = i, beforeSpaces = content;
                width += advance;
                continue;
            }
            if (wrap >= 0 && i > start && width + advance > wrap) break;
            width += advance;
            content = width;
        }
        ++out.count;
        if (i == to) {
            out.widest = std::max(out.widest, content);
            return;
        }
        if (spaces != std::string::npos) {
            out.widest = std::max(out.widest, beforeSpaces);
            start = spaces;
            while (start < to && isSpace(text[start]))
                ++start;
        } else {
            out.widest = std::max(out.widest, content);
            start = i;
        }
    }
}

} // namespace

int TextLayout::pixelSize(float fontSize, float pixelsPerUnit) {
    const float scaled = std::round(fontSize * pixelsPerUnit);
    const float floor = std::min(static_cast<float>(minimumPixelSize), std::round(fontSize));
    return static_cast<int>(std::max({1.0f, scaled, floor}));
}

TextLayout::Block TextLayout::measure(const FontMetrics& font, std::string_view utf8,
                                      float fontSize, float lineSpacing, float wrapWidth,
                                      float pixelsPerUnit) {
    Block block;
    if (utf8.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return block;
    // The renderer opens the font at a whole pixel size and wraps at a whole pixel width.
    const float pixelSize = static_cast<float>(TextLayout::pixelSize(fontSize, pixelsPerUnit));
    const float wrap =
        wrapWidth < 0 ? -1.0f : std::max(1.0f, std::round(wrapWidth * pixelsPerUnit)) / pixelSize;
    const std::u32string text = Utf::toUtf32(utf8);
    Lines lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t feed = text.find(U'\n', begin);
        const std::size_t end = feed == std::u32string::npos ? text.size() : feed;
        breakParagraph(font, text, begin, end, wrap, lines);
        if (feed == std::u32string::npos) break;
        begin = feed + 1;
    }
    // A line is as many whole pixels high as its font's line height reaches into (the
    // tolerance keeps an exact product such as 1.2 x 20 from rounding up).
    const float linePixels = std::ceil(font.lineHeight() * pixelSize - 1e-3f);
    block.lines = lines.count;
    block.width = lines.widest * pixelSize / pixelsPerUnit;
    block.height = static_cast<float>(lines.count) * linePixels * lineSpacing / pixelsPerUnit;
    return block;
}

} // namespace holdout::platform
