// Font metrics read from the tables of a font file: a small font built here with known numbers
// (em size, line height, advances with a repeated last one, both kinds of character map, kern
// pairs), the first font of a collection, damaged files that give no metrics, and the default
// game's Lato against numbers read from it once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/media/FontMetrics.hpp"

using namespace holdout::platform;

namespace {

std::string be16(std::uint32_t v) {
    return {char(v >> 8), char(v)};
}
std::string be32(std::uint32_t v) {
    return be16(v >> 16) + be16(v);
}

struct Table {
    std::string tag, data;
};

// An sfnt file with `tables` (the directory first, then each table), its font starting at
// `base` within a larger file (a collection's first font).
std::string sfnt(const std::vector<Table>& tables, std::uint32_t base = 0) {
    std::string directory =
        std::string("\0\1\0\0", 4) + be16(tables.size()) + be16(0) + be16(0) + be16(0);
    std::uint32_t offset = base + 12 + 16 * static_cast<std::uint32_t>(tables.size());
    std::string body;
    for (const Table& t : tables) {
        directory += t.tag + be32(0) + be32(offset + body.size()) + be32(t.data.size());
        body += t.data;
    }
    return directory + body;
}

// Units per em 1000; ascender 800, descender -200, line gap 100: lines 1.1 em apart.
std::string head(std::uint32_t unitsPerEm = 1000) {
    return std::string(18, '\0') + be16(unitsPerEm) + std::string(34, '\0');
}
std::string hhea(std::uint32_t advances = 3) {
    return be32(0x10000) + be16(800) + be16(0xFF38) + be16(100) + std::string(24, '\0') +
           be16(advances);
}
// Glyphs 0..2 advance 600, 500 and 700; glyph 3 and above repeat 700.
std::string hmtx() {
    return be16(600) + be16(0) + be16(500) + be16(0) + be16(700) + be16(0);
}

// Format 4: 'A'..'C' to glyphs 1..3 by delta, 'x' to glyph 2 through the glyph array.
std::string cmap4() {
    const std::uint32_t segments = 3;
    std::string s = be16(4) + be16(0) + be16(0) + be16(segments * 2) + be16(0) + be16(0) + be16(0);
    s += be16('C') + be16('x') + be16(0xFFFF) + be16(0); // ends, pad
    s += be16('A') + be16('x') + be16(0xFFFF);           // starts
    s += be16(1 - 'A' + 65536) + be16(0) + be16(1);      // deltas
    s += be16(0) + be16(4) + be16(0);                    // range offsets: 'x' -> array[0]
    s += be16(2);                                        // the glyph array
    return s;
}
// Format 12: U+1F600 to glyph 3 (and 'A' to glyph 2, which the preferred table says).
std::string cmap12() {
    std::string groups = be32(0x1F600) + be32(0x1F600) + be32(3) + be32('A') + be32('A') + be32(2);
    return be16(12) + be16(0) + be32(16 + groups.size()) + be32(0) + be32(2) + groups;
}
std::string cmap(bool withFull) {
    std::string basic = cmap4(), full = cmap12();
    std::uint32_t records = withFull ? 2 : 1;
    std::string out = be16(0) + be16(records) + be16(3) + be16(1) + be32(4 + 8 * records);
    if (withFull) out += be16(3) + be16(10) + be32(4 + 8 * records + basic.size());
    return out + basic + (withFull ? full : "");
}
// One horizontal format-0 subtable: glyphs 1 then 2 kern -50.
std::string kern() {
    std::string pairs = be16(1) + be16(2) + be16(0xFFCE);
    return be16(0) + be16(1) + be16(0) + be16(14 + pairs.size()) + be16(0x0001) + be16(1) +
           be16(6) + be16(0) + be16(0) + pairs;
}

std::vector<Table> font(bool withFull = false) {
    return {{"cmap", cmap(withFull)},
            {"head", head()},
            {"hhea", hhea()},
            {"hmtx", hmtx()},
            {"kern", kern()}};
}

} // namespace

TEST(FontMetrics, ReadsLineHeightAdvancesCharacterMapsAndKerning) {
    auto m = FontMetrics::ofBytes(sfnt(font()));
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->lineHeight(), 1.1f);
    struct Case {
        char32_t c;
        float advance;
    };
    for (Case k : {Case{U'A', 0.5f}, Case{U'B', 0.7f}, Case{U'C', 0.7f} /* the last repeats */,
                   Case{U'x', 0.7f}, Case{U'?', 0.6f} /* not mapped: glyph 0 */,
                   Case{U'\U0001F600', 0.6f} /* beyond the basic map */})
        EXPECT_FLOAT_EQ(m->advance(k.c), k.advance) << static_cast<std::uint32_t>(k.c);
    EXPECT_FLOAT_EQ(m->kerning(U'A', U'x'), -0.05f) << "glyph 1 before glyph 2";
    EXPECT_FLOAT_EQ(m->kerning(U'x', U'A'), 0.0f);

    auto full = FontMetrics::ofBytes(sfnt(font(true)));
    ASSERT_TRUE(full);
    EXPECT_FLOAT_EQ(full->advance(U'\U0001F600'), 0.7f) << "the full map is preferred";
    EXPECT_FLOAT_EQ(full->advance(U'A'), 0.7f);
    EXPECT_FLOAT_EQ(full->advance(U'B'), 0.6f) << "what the full map leaves out has no glyph";

    // The first font of a collection.
    const std::uint32_t base = 16;
    auto first =
        FontMetrics::ofBytes("ttcf" + be32(0x10000) + be32(1) + be32(base) + sfnt(font(), base));
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->advance(U'A'), 0.5f);
}

TEST(FontMetrics, DamagedFilesGiveNoMetrics) {
    auto without = [](const std::string& tag) {
        std::vector<Table> tables = font();
        std::erase_if(tables, [&](const Table& t) { return t.tag == tag; });
        return sfnt(tables);
    };
    auto replaced = [](const std::string& tag, const std::string& data) {
        std::vector<Table> tables = font();
        for (Table& t : tables)
            if (t.tag == tag) t.data = data;
        return sfnt(tables);
    };
    std::string whole = sfnt(font());
    for (const auto& [what, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"empty", ""},
             {"not a font", "hello, world"},
             {"WOFF", "wOFF" + whole.substr(4)},
             {"cut short", whole.substr(0, whole.size() - 20)},
             {"no character map", without("cmap")},
             {"no advances", without("hmtx")},
             {"no em size", replaced("head", head(0))},
             {"more advances than the table holds", replaced("hhea", hhea(40))},
             {"an empty collection", "ttcf" + be32(0x10000) + be32(0)}})
        EXPECT_FALSE(FontMetrics::ofBytes(bytes)) << what;
    EXPECT_TRUE(FontMetrics::ofBytes(without("kern"))) << "kerning is optional";
    EXPECT_FALSE(FontMetrics::ofFile("/nonexistent/font.ttf"));
}

TEST(FontMetrics, TheDefaultGamesFontAndTheEstimate) {
    auto lato = FontMetrics::ofFile(HOLDOUT_DEFAULT_CONTENT "/fonts/Lato-Regular.ttf");
    ASSERT_TRUE(lato);
    // From its tables: 2000 units per em, ascender 1974, descender -426, no line gap; 'H' 1527
    // and 'e' 1056 units; 'T' before 'o' kerns -244 units.
    EXPECT_FLOAT_EQ(lato->lineHeight(), 1.2f);
    EXPECT_FLOAT_EQ(lato->advance(U'H'), 1527 / 2000.0f);
    EXPECT_FLOAT_EQ(lato->advance(U'e'), 1056 / 2000.0f);
    EXPECT_FLOAT_EQ(lato->kerning(U'T', U'o'), -244 / 2000.0f);
    const FontMetrics& e = FontMetrics::estimate();
    EXPECT_FLOAT_EQ(e.advance(U'W'), 0.5f);
    EXPECT_FLOAT_EQ(e.kerning(U'T', U'o'), 0.0f);
    EXPECT_FLOAT_EQ(e.lineHeight(), 1.2f);
}
