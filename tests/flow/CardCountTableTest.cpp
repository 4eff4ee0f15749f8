// A count table keeps its stored text in step with its counts, rewriting in place the counts
// that changed: after any run of changes the stored text must be the one a fresh table of the
// same counts writes, also when the store lost the key meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "flow/CardCountTable.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/text/Utf.hpp"

using namespace holdout;

namespace {

// Takes one table through a chain of edits, saving after each, and compares what the store then
// holds with the text of a new table given the same counts. The saves and this reader share the
// key "drawCnt", so they have to change together. The countdown test needs no store and looks only
// at return values and counts.
std::string stored(platform::PreferenceStore& store) {
    return store.getStringUtf8("drawCnt");
}

// Copies the counts alone, so the new table has no earlier text to reuse and has to write all of
// it.
std::string fresh(const CardCountTable& table) {
    CardCountTable copy;
    copy.cnt = table.cnt;
    return platform::Utf::toUtf8(copy.compactText());
}

} // namespace

TEST(CardCountTable, StoredTextFollowsEveryChangeOfWidthSignAndShape) {
    platform::MemoryPreferenceStore store;
    CardCountTable table;
    table.cnt = CardCountTable::zeroed({3, 0, 2});
    table.save(store, "drawCnt");
    EXPECT_EQ(stored(store), R"({"cnt":[{"drawCnt":[0,0,0]},{"drawCnt":[]},{"drawCnt":[0,0]}]})");
    struct Step {
        const char* what;
        std::function<void(CardCountTable&)> change;
    } steps[] = {
        {"same width", [](CardCountTable& t) { t.add(0, 1); }},
        {"up to two digits", [](CardCountTable& t) { t.set(0, 2, 10); }},
        {"down to one digit", [](CardCountTable& t) { t.set(0, 2, 7); }},
        {"several at once",
         [](CardCountTable& t) { t.add(0, 0), t.add(2, 1), t.set(2, 0, 123456); }},
        {"negative", [](CardCountTable& t) { t.set(2, 1, -5); }},
        {"countdown", [](CardCountTable& t) { t.decrement(); }},
        {"written directly", [](CardCountTable& t) { t.cnt[1].drawCnt.push_back(4); }},
        {"reshaped",
         [](CardCountTable& t) {
             // Goes from three groups to two of other sizes, so the earlier text no longer fits
             // the shape.
             t.resize({4, 1});
         }},
        {"emptied", [](CardCountTable& t) { t.cnt.clear(); }},
    };
    // The steps build on one another and their order matters: the countdown finds 7, 123456 and -5
    // left by earlier steps and makes them 6, 123455 and 0.
    for (const Step& step : steps) {
        step.change(table);
        table.save(store, "drawCnt");
        EXPECT_EQ(stored(store), fresh(table)) << step.what;
    }
}

TEST(CardCountTable, UnchangedTableIsWrittenAgainWhenItsKeyIsGone) {
    platform::MemoryPreferenceStore store;
    CardCountTable table;
    table.cnt = CardCountTable::zeroed({2});
    table.save(store, "drawCnt");
    // Removes the key without the table knowing; no count changes before the next save, which
    // still has to write the text.
    store.deleteKey("drawCnt");
    table.save(store, "drawCnt");
    EXPECT_EQ(stored(store), R"({"cnt":[{"drawCnt":[0,0]}]})");
}

TEST(CardCountTable, CountdownReportsWhetherABlockWentDownAndClearsNegatives) {
    CardCountTable table;
    table.cnt = CardCountTable::zeroed({70, 3});
    EXPECT_FALSE(table.decrement());
    table.set(0, 65, -3);
    EXPECT_FALSE(table.decrement()) << "a negative count is cleared, not counted down";
    EXPECT_EQ(table.count(0, 65), 0);
    table.set(0, 40, 2);
    table.set(1, 2, 1);
    EXPECT_TRUE(table.decrement());
    EXPECT_EQ(table.count(0, 40), 1);
    EXPECT_EQ(table.count(1, 2), 0);
    // The first countdown left 1 at (0, 40) and 0 at (1, 2), so this one still lowers a count and
    // the next finds only zeros.
    EXPECT_TRUE(table.decrement());
    EXPECT_FALSE(table.decrement());
}
