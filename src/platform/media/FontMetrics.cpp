// Font metrics from the sfnt tables head (em size), hhea (line height, count of advances), hmtx
// (advances), cmap (formats 4 and 12, the Unicode subtable preferred) and kern (format 0, the
// pairs that apply to horizontal text). A table that is missing, short or points outside the
// file makes the whole font give no metrics rather than wrong ones.
#include "platform/media/FontMetrics.hpp"

#include <algorithm>

#include "platform/text/TextFile.hpp"

namespace holdout::platform {
namespace {

using Bytes = std::string_view;

// The most code points a basic-plane map may list one by one (the plane has 65536).
constexpr std::size_t maxMapped = 65536;

// A bounds-checked view of one table: reads past its end give 0 and mark it short.
class Reader {
public:
    Reader() = default;
    // Testing `at` first keeps the subtraction from wrapping. A range outside `bytes` leaves the
    // view empty and already short, so shortRead() covers a bad range as well as later misses.
    Reader(Bytes bytes, std::uint64_t at, std::uint64_t length) {
        if (at <= bytes.size() && length <= bytes.size() - at)
            data_ = bytes.substr(at, length);
        else
            short_ = true;
    }
    std::uint32_t u8(std::uint64_t at) const {
        if (at >= data_.size()) return miss();
        return static_cast<unsigned char>(data_[at]);
    }
    std::uint32_t u16(std::uint64_t at) const {
        if (at + 2 > data_.size()) return miss();
        return u8(at) << 8 | u8(at + 1);
    }
    std::int32_t s16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::uint64_t at) const {
        if (at + 4 > data_.size()) return miss();
        return u16(at) << 16 | u16(at + 2);
    }
    bool has(std::uint64_t at, std::uint64_t length) const {
        return at <= data_.size() && length <= data_.size() - at;
    }
    // The view from `at` to the end, with a short flag of its own: a miss in it does not mark the
    // parent, so the caller has to ask the result.
    Reader from(std::uint64_t at) const {
        if (at <= data_.size()) return Reader(data_, at, data_.size() - at);
        Reader none;
        none.short_ = true;
        return none;
    }
    std::size_t size() const { return data_.size(); }
    bool shortRead() const { return short_; }

private:
    std::uint32_t miss() const {
        short_ = true;
        return 0;
    }
    Bytes data_;
    // Mutable so that const reads can record a miss. It is not reset, so a caller may do many
    // reads and check once.
    mutable bool short_ = false;
};

// The tables of the font whose offset table starts at `at`, by tag.
struct Tables {
    Reader head, hhea, hmtx, cmap, kern;
    bool found = false;
};

// `found` stays false on the early returns, even with some tables already filled in, so callers
// test it before using the views.
Tables tablesOf(Bytes bytes, std::uint64_t at) {
    Tables t;
    Reader file(bytes, 0, bytes.size());
    Bytes version = at + 4 <= bytes.size() ? bytes.substr(at, 4) : Bytes();
    if (version != Bytes("\0\1\0\0", 4) && version != "true" && version != "OTTO") return t;
    const std::uint32_t count = file.u16(at + 4);
    bool head = false, hhea = false, hmtx = false, cmap = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t record = at + 12 + 16ull * i;
        if (!file.has(record, 16)) return t;
        const Bytes tag = bytes.substr(record, 4);
        Reader table(bytes, file.u32(record + 8), file.u32(record + 12));
        if (table.shortRead()) return t;
        if (tag == "head")
            t.head = table, head = true;
        else if (tag == "hhea")
            t.hhea = table, hhea = true;
        else if (tag == "hmtx")
            t.hmtx = table, hmtx = true;
        else if (tag == "cmap")
            t.cmap = table, cmap = true;
        else if (tag == "kern")
            t.kern = table;
    }
    t.found = head && hhea && hmtx && cmap;
    return t;
}

// The subtable of the character map to read: Unicode full repertoire (format 12) before the
// basic plane (format 4), Windows before the Unicode platform's older encodings.
Reader chosenSubtable(const Reader& cmap) {
    const std::uint32_t count = cmap.u16(2);
    // Stays an empty view when no subtable ranks above 0; the caller's first read of it then
    // misses and the font gives no metrics.
    Reader best;
    int bestRank = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t record = 4 + 8ull * i;
        const std::uint32_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        Reader sub = cmap.from(cmap.u32(record + 4));
        const std::uint32_t format = sub.u16(0);
        int rank = 0;
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10)))
            rank = 4;
        else if (format == 4 && platform == 3 && encoding == 1)
            rank = 3;
        else if (format == 4 && platform == 0)
            rank = 2;
        // The strict comparison keeps the first of equally ranked subtables, and a record cut off
        // by the table's end cannot win with zeros.
        if (rank > bestRank && !cmap.shortRead()) best = sub, bestRank = rank;
    }
    return best;
}

} // namespace

// --- reading -------------------------------------------------------------------------------

std::optional<FontMetrics> FontMetrics::ofBytes(std::string_view bytes) {
    std::uint64_t at = 0;
    if (bytes.starts_with("ttcf")) {
        Reader file(bytes, 0, bytes.size());
        if (file.u32(8) == 0) return std::nullopt;
        at = file.u32(12);
        if (file.shortRead()) return std::nullopt;
    }
    Tables t = tablesOf(bytes, at);
    if (!t.found) return std::nullopt;

    FontMetrics m;
    const std::uint32_t unitsPerEm = t.head.u16(18);
    const std::int32_t ascender = t.hhea.s16(4), descender = t.hhea.s16(6), gap = t.hhea.s16(8);
    const std::uint32_t advances = t.hhea.u16(34);
    // Checks the reads above together. The em size is divided by, and advance() needs at least one
    // entry because it indexes size() - 1. An hmtx record is 4 bytes, of which the first two, the
    // advance, are kept.
    if (t.head.shortRead() || t.hhea.shortRead() || unitsPerEm == 0 || advances == 0 ||
        !t.hmtx.has(0, 4ull * advances))
        return std::nullopt;
    m.unitsPerEm_ = static_cast<float>(unitsPerEm);
    // The descender is normally negative, so subtracting it adds: 800, -200 and 90 at 1000 units
    // give 1.09 em. A result of zero or less becomes 1.2.
    const float height = static_cast<float>(ascender - descender + gap) / m.unitsPerEm_;
    m.lineHeight_ = height > 0 ? height : 1.2f;
    m.advances_.resize(advances);
    for (std::uint32_t i = 0; i < advances; ++i)
        m.advances_[i] = static_cast<std::uint16_t>(t.hmtx.u16(4ull * i));

    Reader map = chosenSubtable(t.cmap);
    if (map.u16(0) == 4) {
        const std::uint32_t segments = map.u16(6) / 2;
        // Four parallel arrays of 16-bit values, with 2 bytes of padding after the first: three
        // segments put them at 14, 22, 28 and 34.
        const std::uint64_t ends = 14, starts = 16 + 2ull * segments, deltas = 16 + 4ull * segments,
                            offsets = 16 + 6ull * segments;
        for (std::uint32_t s = 0; s < segments; ++s) {
            const std::uint32_t end = map.u16(ends + 2 * s), start = map.u16(starts + 2 * s);
            const std::uint32_t delta = map.u16(deltas + 2 * s);
            const std::uint32_t offset = map.u16(offsets + 2 * s);
            if (start > end || start == 0xFFFF) continue;
            // Here the glyph is the code point plus delta, modulo 65536, so the segment stays one
            // range: delta 65507 takes 65 to 65572, which wraps to 36.
            if (offset == 0) {
                m.ranges_.push_back({start, end, delta, true});
                continue;
            }
            // Overlapping segments of a damaged map could ask for billions of entries.
            if (m.ranges_.size() + (end - start) > maxMapped) return std::nullopt;
            for (std::uint32_t c = start; c <= end; ++c) {
                // The offset counts from its own place in the offsets array. With two segments,
                // segment 0, offset 4 and the second character, the glyph is read at 28 + 0 + 4 +
                // 2 = 34.
                std::uint32_t glyph = map.u16(offsets + 2 * s + offset + 2ull * (c - start));
                // Glyph 0 means no glyph and must not be shifted by delta into a real one.
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                m.ranges_.push_back({c, c, glyph, false});
            }
        }
    } else if (map.u16(0) == 12) {
        const std::uint32_t groups = map.u32(12);
        if (map.has(16, 12ull * groups)) {
            for (std::uint32_t g = 0; g < groups; ++g) {
                const std::uint64_t at12 = 16 + 12ull * g;
                const std::uint32_t start = map.u32(at12), end = map.u32(at12 + 4);
                if (start <= end && end <= 0x10FFFF)
                    m.ranges_.push_back({start, end, map.u32(at12 + 8), false});
            }
        }
    }
    // Catches a miss in the map reads above, the format read of an empty view included; ranges
    // built from such zeros are dropped.
    if (map.shortRead()) return std::nullopt;
    // lookUpGlyph() searches by `start` and depends on this order.
    std::sort(m.ranges_.begin(), m.ranges_.end(),
              [](const Range& a, const Range& b) { return a.start < b.start; });

    // Only the pairs of horizontal text, neither minimum values nor across the line.
    std::vector<std::pair<std::uint32_t, std::int32_t>> pairs;
    const Reader& kern = t.kern;
    // kern is optional: a table that ends early stops the walk and yields fewer pairs, without
    // failing the font.
    if (kern.size() >= 4 && kern.u16(0) == 0) {
        std::uint64_t at2 = 4;
        for (std::uint32_t i = 0, n = kern.u16(2); i < n && kern.has(at2, 6); ++i) {
            const std::uint32_t length = kern.u16(at2 + 2), coverage = kern.u16(at2 + 4);
            // At least the 6 header bytes are stepped over, so a length of 0 still moves forward.
            std::uint64_t next = at2 + std::max<std::uint32_t>(length, 6);
            if ((coverage >> 8) == 0) {
                const std::uint32_t count = kern.u16(at2 + 6);
                // A large subtable's 16-bit length wraps; its pairs say how long it is.
                next = at2 + 14 + 6ull * count;
                // Coverage 1 passes; 3 (minimum values) and 5 (across the line) do not. Bits 3 to
                // 7 are not looked at.
                if ((coverage & 7) == 1 && kern.has(at2 + 14, 6ull * count))
                    for (std::uint32_t p = 0; p < count; ++p) {
                        const std::uint64_t pair = at2 + 14 + 6ull * p;
                        pairs.emplace_back(kern.u32(pair), kern.s16(pair + 4));
                    }
            }
            at2 = next;
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal keys are neighbours after the sort. Their values are summed, so -40 and -10 for one
    // pair become -50, and a key is stored once, at its value's index.
    for (const auto& [key, value] : pairs) {
        if (!m.pairKeys_.empty() && m.pairKeys_.back() == key) {
            m.pairValues_.back() = static_cast<std::int16_t>(m.pairValues_.back() + value);
            continue;
        }
        m.pairKeys_.push_back(key);
        m.pairValues_.push_back(static_cast<std::int16_t>(value));
    }
    m.fillAsciiTables();
    return m;
}

// Calls lookUpGlyph() rather than glyphOf(), which would answer from the very table being filled.
// Needs the sorted ranges and pairs.
void FontMetrics::fillAsciiTables() {
    for (char32_t c = 0; c < ascii; ++c)
        asciiGlyphs_[c] = lookUpGlyph(c);
    if (pairKeys_.empty()) return;
    asciiPairs_.assign(ascii * ascii, 0);
    for (std::size_t l = 0; l < ascii; ++l)
        for (std::size_t r = 0; r < ascii; ++r) {
            const std::uint32_t key = std::uint32_t{asciiGlyphs_[l]} << 16 | asciiGlyphs_[r];
            auto it = std::lower_bound(pairKeys_.begin(), pairKeys_.end(), key);
            if (it != pairKeys_.end() && *it == key)
                asciiPairs_[l * ascii + r] =
                    pairValues_[static_cast<std::size_t>(it - pairKeys_.begin())];
        }
}

std::optional<FontMetrics> FontMetrics::ofFile(const std::string& path) {
    std::string bytes;
    if (!readTextFile(path, bytes)) return std::nullopt;
    return ofBytes(bytes);
}

// Built once, on first use, and shared. An estimateAdvance_ of 0 or more makes advance() skip the
// glyph tables, which are empty here; the line height keeps its default and kerning() finds no
// pairs.
const FontMetrics& FontMetrics::estimate() {
    static const FontMetrics m = [] {
        FontMetrics e;
        e.estimateAdvance_ = 0.5f;
        return e;
    }();
    return m;
}

// --- queries -------------------------------------------------------------------------------

std::uint16_t FontMetrics::glyphOf(char32_t c) const {
    return c < ascii ? asciiGlyphs_[c] : lookUpGlyph(c);
}

// Finds the last range that starts at or before `c`, then tests its end. With ranges 65..90 and
// 97..122, character 95 lands on the first, is past its end and gets glyph 0.
std::uint16_t FontMetrics::lookUpGlyph(char32_t c) const {
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                               [](char32_t v, const Range& r) { return v < r.start; });
    if (it == ranges_.begin()) return 0;
    const Range& r = *--it;
    if (c > r.end) return 0;
    // Without delta a range counts up from its first glyph: start 0x4E00 at glyph 500 gives 502
    // for 0x4E02. Format 12 has 32-bit glyph numbers, hence the cap below.
    const std::uint32_t glyph = r.byDelta ? (c + r.glyph) & 0xFFFF : r.glyph + (c - r.start);
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(glyph, 0xFFFF));
}

float FontMetrics::advance(char32_t c) const {
    // Has to come first: the estimate has no advances, and size() - 1 of an empty vector would
    // wrap.
    if (estimateAdvance_ >= 0) return estimateAdvance_;
    const std::uint16_t glyph = glyphOf(c);
    // Glyphs past the list share its last advance: with 3 entries, glyph 10 reads index 2.
    const std::uint16_t units = advances_[std::min<std::size_t>(glyph, advances_.size() - 1)];
    return static_cast<float>(units) / unitsPerEm_;
}

float FontMetrics::kerning(char32_t left, char32_t right) const {
    if (pairKeys_.empty()) return 0;
    if (left < ascii && right < ascii)
        return static_cast<float>(asciiPairs_[left * ascii + right]) / unitsPerEm_;
    // Left glyph 36 and right glyph 57 make 36 * 65536 + 57 = 2359353. A pair not listed gives 0.
    const std::uint32_t key = std::uint32_t{glyphOf(left)} << 16 | glyphOf(right);
    auto it = std::lower_bound(pairKeys_.begin(), pairKeys_.end(), key);
    if (it == pairKeys_.end() || *it != key) return 0;
    return static_cast<float>(pairValues_[static_cast<std::size_t>(it - pairKeys_.begin())]) /
           unitsPerEm_;
}

} // namespace holdout::platform
