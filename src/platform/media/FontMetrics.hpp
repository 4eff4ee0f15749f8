// The horizontal metrics of a font file, read from its bytes without a rasteriser: the em size,
// the line height (ascender, descender and line gap), each character's advance by the character
// map, and the pair kerning of a legacy kern table. Text blocks are measured with them the same
// headless and in the window. TrueType and OpenType fonts, alone or the first of a collection;
// WOFF files and damaged tables give no metrics. Every read is bounds-checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::platform {

class FontMetrics {
public:
    // --- reading
    static std::optional<FontMetrics> ofBytes(std::string_view bytes);
    static std::optional<FontMetrics> ofFile(const std::string& path);
    // Metrics for a text whose font gives none: half an em per character, lines 1.2 em apart.
    static const FontMetrics& estimate();

    // --- queries, in ems (multiply by the font size)
    float advance(char32_t c) const;
    // Added between `left` and `right` written next to each other (usually negative).
    float kerning(char32_t left, char32_t right) const;
    // From one line's baseline to the next at a line spacing of 1.
    float lineHeight() const { return lineHeight_; }

private:
    // Code points start .. end map to glyph (c + delta) mod 65536 (`byDelta`), else to
    // glyph + (c - start).
    struct Range {
        char32_t start, end;
        std::uint32_t glyph;
        bool byDelta;
    };
    std::uint16_t glyphOf(char32_t c) const;
    std::uint16_t lookUpGlyph(char32_t c) const;
    // Tables for the characters below 128 (most of every text), filled once the maps are read:
    // each text measured asks for every character's glyph and every neighbour pair's kerning.
    void fillAsciiTables();

    float unitsPerEm_ = 1000;
    float lineHeight_ = 1.2f;
    float estimateAdvance_ = -1;          // >= 0: every character advances this far (the estimate)
    std::vector<std::uint16_t> advances_; // per glyph, font units; the last repeats
    std::vector<Range> ranges_;           // sorted by start
    std::vector<std::uint32_t> pairKeys_; // left glyph << 16 | right glyph, sorted
    std::vector<std::int16_t> pairValues_;
    static constexpr std::size_t ascii = 128;
    std::uint16_t asciiGlyphs_[ascii] = {};
    std::vector<std::int16_t> asciiPairs_; // left * 128 + right, font units; empty without pairs
};

} // namespace holdout::platform
