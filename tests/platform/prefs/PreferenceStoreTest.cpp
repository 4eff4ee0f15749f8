// The behaviour every preference store backend shares, run against the memory store and the
// SQLite store: exact round trips of all kinds, reads of another kind, deletion, key order and
// the dirty flag. "reopen" is a real close and open for the file store.
#include "platform/prefs/PreferenceStore.hpp"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "TempFolder.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/prefs/SqlitePreferenceStore.hpp"

using namespace holdout::platform;
using Kind = PreferenceStore::Kind;

namespace {

// persistent decides two things at once: which store open() builds and whether reopen() does
// anything. name ends up as the last part of each test instance's name.
struct Backend {
    const char* name;
    bool persistent;
};

class PreferenceStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    // The log is made current before the store is opened, so messages from opening already go to
    // it. A failed ASSERT in SetUp() also keeps the test body from running, so the tests can use
    // store_ without checking it for null.
    void SetUp() override {
        log_.setConsole(false);
        Log::setCurrent(&log_);
        store_ = open();
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override {
        // The store goes first because its destructor commits pending writes, and that commit
        // should still find a current log. Only then is the log taken away, before log_ itself is
        // destroyed.
        store_.reset();
        Log::setCurrent(nullptr);
    }

    std::unique_ptr<PreferenceStore> open() {
        if (!GetParam().persistent) return std::make_unique<MemoryPreferenceStore>();
        return SqlitePreferenceStore::open(folder_.file("prefs.sqlite"), nullptr);
    }
    // The memory store has nothing to reopen from: it stays as it is.
    void reopen() {
        if (!GetParam().persistent) return;
        // The old store has to be gone before the file is opened again. Its destructor commits
        // what is pending, and a plain store_ = open() would build the second store while the
        // first still held its writes.
        store_.reset();
        store_ = open();
        ASSERT_NE(store_, nullptr);
    }

    TempFolder folder_;
    Log log_;
    std::unique_ptr<PreferenceStore> store_;
};

// Compares bits, not values: 0.0f == -0.0f is true, so == would miss a lost sign, and a NaN equals
// nothing, itself included. For NaN it is enough that a NaN comes back, whatever its payload.
void expectSameFloat(float expected, float actual) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual));
    else
        EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(actual)) << actual;
}

const int32_t kInts[] = {0, -1, 7, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max()};
// Values that a detour through short decimal text or a wider type could bend: a negative zero,
// 0.1f, which has no exact binary form, the lowest finite float, the smallest subnormal, both
// infinities and a NaN.
const float kFloats[] = {0.0f,
                         -0.0f,
                         1.5f,
                         0.1f,
                         -3.4028235e38f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
// The NUL case passes its length, 4, because a string built from the bare literal would stop at
// the first NUL and hold only "a".
const std::u16string kStrings[] = {
    u"",
    u"soldiers",
    std::u16string(u"a\0b\0", 4),                       // NUL inside and at the end
    std::u16string{char16_t(0xD800)},                   // lone high surrogate
    std::u16string{u'x', char16_t(0xDFFF), u'y'},       // lone low surrogate
    std::u16string{char16_t(0xDC00), char16_t(0xD800)}, // pair in the wrong order
    u"Zombie \U0001F9DF horde",                         // astral character (a pair)
    std::u16string{char16_t(0xFFFE), char16_t(0xFFFF), char16_t(0x0001), char16_t(0x8000)},
};

} // namespace

TEST_P(PreferenceStoreContract, EveryKindRoundTripsExactly) {
    for (std::size_t n = 0; n < std::size(kInts); ++n)
        store_->setInt("i" + std::to_string(n), kInts[n]);
    for (std::size_t n = 0; n < std::size(kFloats); ++n)
        store_->setFloat("f" + std::to_string(n), kFloats[n]);
    for (std::size_t n = 0; n < std::size(kStrings); ++n)
        store_->setString("s" + std::to_string(n), kStrings[n]);
    // The first pass reads the values while they are still pending, then commits and reopens. The
    // second reads what came back from the file, and its own commit, with nothing pending, must
    // succeed as well. For the memory store both passes see the same object.
    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after commit and reopen" : "before commit");
        // The defaults (99 and "?") occur in none of the tables, so a lost key can't pass for a
        // stored value.
        for (std::size_t n = 0; n < std::size(kInts); ++n)
            EXPECT_EQ(store_->getInt("i" + std::to_string(n), 99), kInts[n]);
        for (std::size_t n = 0; n < std::size(kFloats); ++n)
            expectSameFloat(kFloats[n], store_->getFloat("f" + std::to_string(n), 99));
        for (std::size_t n = 0; n < std::size(kStrings); ++n)
            EXPECT_EQ(store_->getString("s" + std::to_string(n), u"?"), kStrings[n]) << n;
        ASSERT_TRUE(store_->commit());
        reopen();
    }
}

TEST_P(PreferenceStoreContract, ReadOfAnotherKindGivesTheDefault) {
    store_->setInt("int", 5);
    store_->setFloat("float", 2.5f);
    store_->setString("string", u"text");
    reopen(); // the destructor's commit
    // No conversion takes place between kinds: the stored 2.5f read as an int gives the caller's
    // -4, not 2, and the stored 5 read as a float gives -4.5f, not 5.0f.
    EXPECT_EQ(store_->getInt("float", -4), -4);
    EXPECT_EQ(store_->getInt("string", -4), -4);
    EXPECT_EQ(store_->getFloat("int", -4.5f), -4.5f);
    EXPECT_EQ(store_->getFloat("string"), 0.0f);
    EXPECT_EQ(store_->getString("int", u"def"), u"def");
    EXPECT_EQ(store_->getStringUtf8("float", "def"), "def");
    EXPECT_EQ(store_->getInt("missing", 3), 3);
    EXPECT_TRUE(store_->hasKey("string"));
    EXPECT_EQ(store_->entry("float")->kind, Kind::Float);
    EXPECT_FALSE(store_->entry("missing").has_value());
}

TEST_P(PreferenceStoreContract, WritingAnotherKindReplacesTheEntry) {
    store_->setInt("k", 5);
    // With the int already committed, the string has to replace a stored row and not just an
    // earlier pending write. A single entry at the end shows that all kinds share one set of keys.
    store_->commit();
    store_->setString("k", u"now text");
    reopen();
    EXPECT_EQ(store_->getInt("k", -1), -1);
    EXPECT_EQ(store_->getString("k"), u"now text");
    EXPECT_EQ(store_->entries().size(), 1u);
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store_->setInt("a", 1);
    store_->setInt("b", 2);
    store_->commit();
    store_->deleteKey("a");
    // Checked before any commit: a pending delete must already hide the stored value. The reopen
    // then shows that the delete reached the file too.
    EXPECT_FALSE(store_->hasKey("a"));
    reopen();
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("b"), 2);
}

TEST_P(PreferenceStoreContract, DeleteAllThenWritesOfTheSameFrameKeepOnlyThoseWrites) {
    store_->setInt("old", 1);
    store_->setString("older", u"x");
    store_->commit();
    store_->deleteAll();
    EXPECT_FALSE(store_->hasKey("old"));
    // The clear has to be applied before the writes that follow it. "old" is in both, so a clear
    // applied last would erase the new 3, and one that was dropped would leave "older" behind and
    // give three entries.
    store_->setInt("new", 2);
    store_->setInt("old", 3); // written again after the clear
    ASSERT_TRUE(store_->commit());
    reopen();
    ASSERT_EQ(store_->entries().size(), 2u);
    EXPECT_EQ(store_->getInt("new"), 2);
    EXPECT_EQ(store_->getInt("old"), 3);
    EXPECT_FALSE(store_->hasKey("older"));
}

TEST_P(PreferenceStoreContract, EntriesComeSortedByKeyBytes) {
    // Keys compare as unsigned bytes: "B" (0x42) comes before "a" (0x61), "a" before the longer
    // "ab", and the key starting with 0xC3 after all ASCII. Compared as signed chars it would come
    // before "B". The empty key is valid and sorts first.
    for (const char* key : {"b", "\xC3\xA9t\xC3\xA9", "ab", "B", "", "a"})
        store_->setInt(key, 1);
    reopen();
    std::vector<std::string> keys;
    for (const auto& e : store_->entries())
        keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "ab", "b", "\xC3\xA9t\xC3\xA9"}));
}

TEST_P(PreferenceStoreContract, DirtyUntilCommitAndOnlyForRealChanges) {
    EXPECT_FALSE(store_->dirty());
    store_->setFloat("f", 1.0f);
    EXPECT_TRUE(store_->dirty());
    ASSERT_TRUE(store_->commit());
    EXPECT_FALSE(store_->dirty());
    store_->setFloat("f", 1.0f);  // same value
    store_->deleteKey("missing"); // nothing to delete
    EXPECT_FALSE(store_->dirty());
    store_->setFloat("f", -1.0f);
    EXPECT_TRUE(store_->dirty());
}

TEST_P(PreferenceStoreContract, Utf8ConveniencesConvertAndReplaceLoneSurrogates) {
    store_->setStringUtf8("name", "J\xC3\xBCrgen \xF0\x9F\xA7\x9F");
    EXPECT_EQ(store_->getString("name"), u"J\u00FCrgen \U0001F9DF");
    store_->setString("broken", std::u16string{u'a', char16_t(0xD800), u'b'});
    // A lone surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. The literal is
    // split because "b" is a hex digit and would otherwise be read as part of the \xBD escape.
    EXPECT_EQ(store_->getStringUtf8("broken"), "a\xEF\xBF\xBD"
                                               "b");
    // The byte 0xFF never occurs in UTF-8, so this one byte turns into one U+FFFD while its
    // neighbours stay.
    store_->setStringUtf8("bad", "x\xFFy");
    EXPECT_EQ(store_->getString("bad"), u"x\uFFFDy");
}

TEST_P(PreferenceStoreContract, ContentDigestNamesTheDataExactlyAndSurvivesAReopen) {
    std::string empty = store_->contentDigest();
    store_->setFloat("f", 0.0f);
    store_->setString("s", u"ab");
    std::string written = store_->contentDigest();
    EXPECT_NE(written, empty);
    reopen();
    EXPECT_EQ(store_->contentDigest(), written);
    // The same data in the other backend digests the same; any exact difference does not.
    MemoryPreferenceStore twin;
    twin.setFloat("f", 0.0f);
    twin.setString("s", u"ab");
    EXPECT_EQ(twin.contentDigest(), written);
    // Each change is small but must show in the digest: -0.0f equals 0.0f as a number but differs
    // in its sign bit, the int 0 differs from 0.0f only in kind, "a" is one unit shorter, and the
    // last adds a third entry beside an unchanged "s".
    for (auto change : std::vector<std::function<void(PreferenceStore&)>>{
             [](PreferenceStore& p) { p.setFloat("f", -0.0f); }, [](PreferenceStore& p) { p.setInt("f", 0); },
             [](PreferenceStore& p) { p.setString("s", u"a"); }, [](PreferenceStore& p) { p.setString("sa", u"b"); }}) {
        // A fresh copy for every change, so that one difference can't hide behind an earlier one.
        MemoryPreferenceStore other;
        other.setFloat("f", 0.0f);
        other.setString("s", u"ab");
        change(other);
        EXPECT_NE(other.contentDigest(), written);
    }
}

// The generator's return value becomes part of the test name, so backend names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreContract,
                         ::testing::Values(Backend{"Memory", false}, Backend{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });
