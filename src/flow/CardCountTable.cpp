// Count tables: their shape, the block countdown, and their stored text, written and read in
// the compact form directly since the tables are rewritten at every draw.
#include "flow/CardCountTable.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/log/Log.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/record/Record.hpp"

namespace holdout {

namespace {

// The record as the record reader takes it: the table under its stored field name.
struct StoredTable {
    std::vector<CardCountTable::cardCount> cnt;
    static void describe(platform::Fields<StoredTable>& f) { f.field("cnt", &StoredTable::cnt); }
};

} // namespace

void CardCountTable::cardCount::describe(platform::Fields<cardCount>& f) {
    // The same name is spelled out by hand in rebuildText and readCompact, so all three must
    // change together.
    f.field("drawCnt", &cardCount::drawCnt);
}

// --- shape

std::vector<CardCountTable::cardCount> CardCountTable::zeroed(const Shape& shape) {
    std::vector<cardCount> table(shape.size());
    for (std::size_t g = 0; g < shape.size(); ++g)
        table[g].drawCnt.assign(shape[g], 0);
    return table;
}

bool CardCountTable::shapedLike(const Shape& shape) const {
    // Equal group counts are settled first, so the loop can index shape by g.
    if (cnt.size() != shape.size()) return false;
    for (std::size_t g = 0; g < cnt.size(); ++g)
        if (cnt[g].drawCnt.size() != shape[g]) return false;
    return true;
}

void CardCountTable::copyCounts(const std::vector<cardCount>& source,
                                std::vector<cardCount>& target) {
    // With groups of 3 and 2 cards in the source and 2 and 4 in the target, two counts are copied
    // in each; the target's other places keep their values.
    for (std::size_t g = 0; g < source.size() && g < target.size(); ++g) {
        std::size_t n = std::min(source[g].drawCnt.size(), target[g].drawCnt.size());
        std::copy_n(source[g].drawCnt.begin(), n, target[g].drawCnt.begin());
    }
}

// A group holding 4,5,6 becomes 4,5 at two cards and 4,5,6,0 at four. The cached text needs no
// reset here, since refreshText compares its shape with the table's.
bool CardCountTable::resize(const Shape& shape) {
    if (shapedLike(shape)) return false;
    std::vector<cardCount> reshaped = zeroed(shape);
    copyCounts(cnt, reshaped);
    cnt = std::move(reshaped);
    return true;
}

// --- counts

bool CardCountTable::decrement() {
    // Walked at every draw, and mostly zeros (a few cards are blocked at a time): stretches
    // that are all zero are passed by a memory comparison.
    static constexpr std::size_t stretch = 32;
    static constexpr int zeros[stretch] = {};
    bool changed = false;
    for (cardCount& group : cnt) {
        int* counts = group.drawCnt.data();
        const std::size_t size = group.drawCnt.size();
        for (std::size_t begin = 0; begin < size; begin += stretch) {
            // The last stretch may be short: 70 counts are taken as 32, 32 and 6.
            const std::size_t end = std::min(size, begin + stretch);
            if (std::memcmp(counts + begin, zeros, (end - begin) * sizeof(int)) == 0) continue;
            for (std::size_t i = begin; i < end; ++i) {
                int& b = counts[i];
                // Must be read before the count is lowered. A negative count raised to 0 is not
                // reported as a change.
                changed |= b > 0;
                b = b > 0 ? b - 1 : 0;
            }
        }
    }
    return changed;
}

// --- persistence

bool CardCountTable::load(platform::PreferenceStore& store, const char* key) {
    // The quick path takes only the exact form rebuildText writes; text with spaces, for example,
    // falls through to the record reader below.
    if (const std::u16string* stored = store.peekString(key); stored && readCompact(*stored, cnt))
        return true;
    std::string text = store.getStringUtf8(key);
    if (text.empty()) return false;
    std::string error;
    // Parsed into a separate record, so text that fails halfway leaves cnt as it was.
    StoredTable loaded;
    if (!platform::Record::fromJson(loaded, text, &error)) {
        log::warning(std::string("CardStack: the stored '") + key + "' could not be read (" +
                     error + "); the counts start at zero.");
        return false;
    }
    cnt = std::move(loaded.cnt);
    // The stored text is in some other form, so the next save has to rebuild it and write the
    // compact one.
    textValid_ = stored_ = false;
    return true;
}

void CardCountTable::save(platform::PreferenceStore& store, const char* key) {
    // Mostly nothing is blocked: the stored block table is then already the one in memory.
    if (!refreshText() && stored_ && store.hasKey(key)) return;
    store.setString(key, text_);
    stored_ = true;
}

// Builds the text in a copy, which leaves this table's own cached text and flags alone.
std::u16string CardCountTable::compactText() const {
    CardCountTable copy;
    copy.cnt = cnt;
    copy.rebuildText();
    return copy.text_;
}

// Overwrites digits in place where the width allows it: 3 to 7 is patched, while 9 to 10 needs a
// rebuild because later positions shift.
bool CardCountTable::refreshText() {
    // shown_, at_ and width_ are indexed by flat position below, which holds only while the table
    // has the shape the text was built for.
    bool sameShape = textValid_ && cnt.size() == shape_.size();
    for (std::size_t g = 0; sameShape && g < cnt.size(); ++g)
        sameShape = cnt[g].drawCnt.size() == shape_[g];
    if (!sameShape) {
        rebuildText();
        return true;
    }
    bool changed = false;
    std::size_t flat = 0;
    for (const cardCount& row : cnt) {
        const std::vector<int>& counts = row.drawCnt;
        int* shown = shown_.data() + flat;
        if (!std::equal(counts.begin(), counts.end(), shown)) {
            for (std::size_t i = 0; i < counts.size(); ++i) {
                if (counts[i] == shown[i]) continue;
                // Room for the longest 32-bit int, the 11 characters of -2147483648; to_chars adds
                // no terminator.
                char digits[12];
                auto width = static_cast<std::size_t>(
                    std::to_chars(digits, digits + sizeof digits, counts[i]).ptr - digits);
                if (width != width_[flat + i]) {
                    // Counts already patched in this pass do no harm, as the rebuild writes
                    // everything again from cnt.
                    rebuildText(); // the text after it moves
                    return true;
                }
                std::copy(digits, digits + width, text_.begin() + at_[flat + i]);
                shown[i] = counts[i];
                changed = true;
            }
        }
        // After a row of three counts the next row starts at flat position 3.
        flat += counts.size();
    }
    if (changed) stored_ = false;
    return changed;
}

// Writes the text and records each count's place on the way. One group with the counts 0 and 12
// gives at_ 20 and 22 and width_ 1 and 2: the two openings take 8 and 12 characters, and a comma
// stands at 21.
void CardCountTable::rebuildText() {
    shape_.resize(cnt.size());
    shown_.clear();
    at_.clear();
    width_.clear();
    text_.assign(u"{\"cnt\":[");
    for (std::size_t g = 0; g < cnt.size(); ++g) {
        if (g) text_.push_back(u',');
        text_.append(u"{\"drawCnt\":[");
        const auto& counts = cnt[g].drawCnt;
        shape_[g] = counts.size();
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (i) text_.push_back(u',');
            char digits[12];
            char* end = std::to_chars(digits, digits + sizeof digits, counts[i]).ptr;
            shown_.push_back(counts[i]);
            // Taken before the digits are appended, so it is the index of their first character.
            at_.push_back(static_cast<std::uint32_t>(text_.size()));
            width_.push_back(static_cast<std::uint8_t>(end - digits));
            text_.append(digits, end); // ASCII: one code unit a byte
        }
        text_.append(u"]}");
    }
    text_.append(u"]}");
    textValid_ = true;
    stored_ = false;
}

bool CardCountTable::readCompact(std::u16string_view text, std::vector<cardCount>& table) {
    std::size_t at = 0;
    // Moves on only after a full match, so a failed try can be followed by another literal at the
    // same place, and `at` never passes the end of the text.
    auto skip = [&](std::u16string_view literal) {
        if (text.substr(at, literal.size()) != literal) return false;
        at += literal.size();
        return true;
    };
    std::vector<cardCount> read;
    if (!skip(u"{\"cnt\":[")) return false;
    if (skip(u"]}")) {
        table = std::move(read);
        return at == text.size();
    }
    while (true) {
        if (!skip(u"{\"drawCnt\":[")) return false;
        auto& counts = read.emplace_back().drawCnt;
        if (!skip(u"]")) {
            while (true) {
                bool negative = at < text.size() && text[at] == u'-';
                if (negative) ++at;
                std::size_t digits = 0;
                std::int64_t n = 0;
                while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && digits < 10) {
                    n = n * 10 + (text[at++] - u'0');
                    ++digits;
                }
                // Takes one to nine digits, which fit an int, and no leading zero: 0 passes, 07
                // does not. A count of ten digits is left to the record reader.
                if (digits == 0 || digits == 10 || (digits > 1 && text[at - digits] == u'0'))
                    return false;
                counts.push_back(static_cast<int>(negative ? -n : n));
                if (skip(u"]")) break;
                if (!skip(u",")) return false;
            }
        }
        if (!skip(u"}")) return false;
        if (skip(u"]}")) break;
        if (!skip(u",")) return false;
    }
    // Text after the closing brackets makes the whole reading fail.
    if (at != text.size()) return false;
    table = std::move(read);
    return true;
}

} // namespace holdout
