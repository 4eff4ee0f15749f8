// Fuzz target: font files read for their metrics, and texts measured with them. The input is
// read as a font; when it gives metrics, every advance and the line height must be finite and
// not negative, and texts measured with it at several widths and scales must give finite blocks
// whose height is their line count times one line, lines exactly when the text is not empty.
// The input is also measured as a text with the estimate.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzWorld.hpp"
#include "platform/media/FontMetrics.hpp"
#include "platform/ui/TextLayout.hpp"

using holdout::fuzz::fail;
using holdout::platform::FontMetrics;
using holdout::platform::TextLayout;

namespace {

void checkBlock(const FontMetrics& font, std::string_view text, float size, float wrap,
                float scale) {
    TextLayout::Block b = TextLayout::measure(font, text, size, 1, wrap, scale);
    if (!std::isfinite(b.width) || !std::isfinite(b.height) || b.width < 0 || b.height < 0)
        fail("a block of text has no finite size");
    if (text.empty() != (b.lines == 0)) fail("a text has lines exactly when it is not empty");
    if (b.lines == 0) return;
    const float pixel = static_cast<float>(TextLayout::pixelSize(size, scale));
    const float line = std::ceil(font.lineHeight() * pixel - 1e-3f) / scale;
    if (std::fabs(b.height - static_cast<float>(b.lines) * line) > 1e-3f * b.height + 1e-3f)
        fail("a block's height is not its lines times the line height");
}

void checkFont(std::string_view bytes) {
    auto font = FontMetrics::ofBytes(bytes);
    if (!font) return;
    if (!std::isfinite(font->lineHeight()) || font->lineHeight() <= 0)
        fail("a font's line height is not a positive number");
    for (char32_t c : {U'\0', U' ', U'A', U'z', U'\u00e9', U'\uffff', U'\U0001F600'}) {
        if (!std::isfinite(font->advance(c)) || font->advance(c) < 0)
            fail("an advance is not a finite width");
        if (!std::isfinite(font->kerning(c, U'A'))) fail("a kerning is not finite");
    }
    for (float wrap : {-1.0f, 0.0f, 30.0f, 400.0f})
        for (float scale : {1.0f, 0.28125f})
            checkBlock(*font, "The quick brown fox\n\njumps over the lazy dog ", 40, wrap, scale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkFont(bytes);
    for (float wrap : {-1.0f, 1.0f, 55.0f})
        checkBlock(FontMetrics::estimate(), bytes, 10, wrap, 1);
    return 0;
}
