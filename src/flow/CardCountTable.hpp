// One of the deck's per-card count tables (the draws of each card in the reign, or the redraw
// blocks left): a row of counts per group of the deck, kept in the plain store as the record
// text {"cnt":[{"drawCnt":[0,2,1]},{"drawCnt":[0]}]}. It writes and reads that text in its
// compact form directly (the record reader takes any other form), reshapes a stored table to
// the deck, and keeps the text it last wrote in step with the counts: a draw changes one or
// two counts, which are rewritten in place, and an unchanged table is not written again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Fields.hpp"

namespace holdout {

namespace platform {
class PreferenceStore;
}

class CardCountTable {
public:
    // The counts of one group, in card order; the stored row keeps the name "drawCnt" in both
    // tables.
    struct cardCount {
        std::vector<int> drawCnt;
        static void describe(platform::Fields<cardCount>& f);
        bool operator==(const cardCount&) const = default;
    };
    // Cards per group, in deck order.
    using Shape = std::vector<std::size_t>;

    std::vector<cardCount> cnt;

    // --- shape
    // A zeroed table of the given shape.
    static std::vector<cardCount> zeroed(const Shape& shape);
    bool shapedLike(const Shape& shape) const;
    // The counts whose group and card exist in both copied into `target` (for each group below
    // both group counts, the first min(both lengths) counts).
    static void copyCounts(const std::vector<cardCount>& source, std::vector<cardCount>& target);
    // Makes the table the given shape, keeping the counts of positions in both; false when it
    // already had that shape (nothing changed).
    bool resize(const Shape& shape);

    // --- counts (positions are checked by the caller; reads outside the table give 0)
    int count(std::size_t group, std::size_t card) const {
        return group < cnt.size() && card < cnt[group].drawCnt.size() ? cnt[group].drawCnt[card]
                                                                      : 0;
    }
    // One more draw of a card; the count after it.
    int add(std::size_t group, std::size_t card) { return ++cnt[group].drawCnt[card]; }
    void set(std::size_t group, std::size_t card, int count) { cnt[group].drawCnt[card] = count; }
    // Every count one lower, none below 0 (a negative count, written by hand, becomes 0).
    // Whether a positive count went down.
    bool decrement();

    // --- persistence in the plain store
    // Reads the table stored under `key`: true when a table was read; false, leaving the table
    // as it was, when the key is missing or empty or its text is no such table (that case with a
    // warning naming `key`).
    bool load(platform::PreferenceStore& store, const char* key);
    // Writes the table under `key` unless the table has not changed since this table last
    // wrote it there and the key is still stored.
    void save(platform::PreferenceStore& store, const char* key);
    // The record's compact text, as it is stored.
    std::u16string compactText() const;
    // Reads exactly the compact form compactText writes into `table`; false for any other text
    // (then `table` is left as it was).
    static bool readCompact(std::u16string_view text, std::vector<cardCount>& table);

private:
    // Brings text_ in step with cnt; whether it changed.
    bool refreshText();
    void rebuildText();

    // The stored text and, flat in deck order, the count each place shows, where it starts in
    // the text and how many characters it takes.
    std::u16string text_;
    std::vector<int> shown_;
    std::vector<std::uint32_t> at_;
    std::vector<std::uint8_t> width_;
    Shape shape_; // of text_
    bool textValid_ = false;
    bool stored_ = false; // the store was given text_ and the counts have not changed since
};

} // namespace holdout
