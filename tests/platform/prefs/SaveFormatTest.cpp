// The stored format of the SQLite store: a save written in the first format (every string a
// UTF-16LE blob, tests/fixtures/saves/format1.sqlite, written by the game and the prefs tool of
// that format) loads with every entry exactly as it was written; strings of plain ASCII are
// now stored as text and any other as blobs, both reading back every code unit; and the log
// of commits is copied into the database file by the checkpoint thread, and kept bounded by the
// commits themselves when they follow each other without a pause.
#include "platform/prefs/SqlitePreferenceStore.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h> // a raw connection to look at the rows as stored

#include "TempFolder.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/WalCheckpointer.hpp"

using namespace holdout::platform;
namespace fs = std::filesystem;

namespace {

const std::string formatOne = HOLDOUT_TEST_FIXTURES "/saves/format1.sqlite";
// The content digest the prefs tool of the first format printed for the fixture.
constexpr const char* formatOneDigest = "E06D9307CEC68CB4E5D0D6E8B489FDAA";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One value of a query on the file as it lies (its log ignored when `immutable`).
std::string querySql(const std::string& path, const std::string& sql, bool immutable = false) {
    sqlite3* db = nullptr;
    std::string uri = "file:" + path + (immutable ? "?immutable=1" : "");
    std::string out = "(error)";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = text ? text : "(null)";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class SaveFormat : public ::testing::Test {
protected:
    void SetUp() override {
        log_.setConsole(false);
        Log::setCurrent(&log_);
    }
    void TearDown() override { Log::setCurrent(nullptr); }

    TempFolder folder_;
    std::string path_ = folder_.file("prefs.sqlite");
    Log log_;
};

} // namespace

TEST_F(SaveFormat, SaveOfTheFirstFormatLoadsEveryEntryAsWrittenAndIsThenWrittenInTheNew) {
    fs::copy_file(formatOne, path_);
    std::string notice = "unchanged";
    auto store = SqlitePreferenceStore::open(path_, &notice);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->entries().size(), 38u);
    EXPECT_EQ(store->contentDigest(), formatOneDigest);
    EXPECT_EQ(store->getStringUtf8("plain.accents"), "Zoë fährt über die Brücke");
    EXPECT_EQ(store->getStringUtf8("plain.emoji"), "camp 🔥 night");
    EXPECT_EQ(store->getStringUtf8("Cind"),
              R"({"groupIndex":0,"cardSubIndex":1,"validIndex":true})");
    EXPECT_EQ(store->getInt("plain.int"), -42);
    EXPECT_EQ(store->getFloat("plain.float"), 2.5f);
    EXPECT_EQ(querySql(path_, "PRAGMA user_version"), "2")
        << "marked as the new format once opened to write";

    // Rewritten rows take the new encoding; the others stay as they were and read the same.
    store->setStringUtf8("Cind", R"({"groupIndex":1,"cardSubIndex":0,"validIndex":true})");
    store->setStringUtf8("plain.accents", "Zoë again");
    ASSERT_TRUE(store->commit());
    store.reset();
    EXPECT_EQ(querySql(path_, "SELECT typeof(sval) FROM prefs WHERE key = 'Cind'"), "text");
    EXPECT_EQ(querySql(path_, "SELECT typeof(sval) FROM prefs WHERE key = 'plain.accents'"),
              "blob");
    EXPECT_EQ(querySql(path_, "SELECT typeof(sval) FROM prefs WHERE key = 'drawCnt'"), "blob");
    auto again = SqlitePreferenceStore::open(path_, &notice);
    ASSERT_NE(again, nullptr) << notice;
    EXPECT_EQ(again->getStringUtf8("Cind"),
              R"({"groupIndex":1,"cardSubIndex":0,"validIndex":true})");
    EXPECT_EQ(again->getStringUtf8("plain.accents"), "Zoë again");
    EXPECT_EQ(again->getStringUtf8("plain.emoji"), "camp 🔥 night");
    EXPECT_EQ(again->entries().size(), 38u);
}

TEST_F(SaveFormat, InspectingASaveOfTheFirstFormatChangesNothing) {
    fs::copy_file(formatOne, path_);
    const std::string before = readBytes(path_);
    std::string notice;
    auto store =
        SqlitePreferenceStore::open(path_, &notice, SqlitePreferenceStore::Access::inspect);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_EQ(store->contentDigest(), formatOneDigest);
    store.reset();
    EXPECT_EQ(readBytes(path_), before);
}

TEST_F(SaveFormat, StringsOfEveryKindReadBackAsStoredTextOrBlobs) {
    struct Case {
        const char* name;
        std::u16string value;
        const char* storedAs;
    } cases[] = {
        {"empty", u"", "text"},
        {"ascii", u"{\"cnt\":[{\"drawCnt\":[0,2,1]}]}", "text"},
        {"control", std::u16string(u"a\0b\x7f", 4), "text"},
        {"latin", u"Brücke", "blob"},
        {"astral", u"camp \U0001F525", "blob"},
        {"lone surrogate", std::u16string(1, char16_t(0xD800)) + u"x", "blob"},
        {"scrambled", std::u16string{char16_t(0x5A3F), char16_t(0x0041), char16_t(0xFFFF)}, "blob"},
    };
    {
        auto store = SqlitePreferenceStore::open(path_, nullptr);
        ASSERT_NE(store, nullptr);
        for (const Case& c : cases)
            store->setString(c.name, c.value);
        ASSERT_TRUE(store->commit());
    }
    auto store = SqlitePreferenceStore::open(path_, nullptr);
    ASSERT_NE(store, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(store->getString(c.name), c.value) << c.name;
        EXPECT_EQ(querySql(path_, std::string("SELECT typeof(sval) FROM prefs WHERE key = '") +
                                      c.name + "'"),
                  c.storedAs)
            << c.name;
    }
}

TEST_F(SaveFormat, CheckpointThreadCopiesTheLogIntoTheDatabaseFile) {
    auto store = SqlitePreferenceStore::open(path_, nullptr);
    ASSERT_NE(store, nullptr);
    store->setInt("turn", 7);
    ASSERT_TRUE(store->commit());
    // While the store is open the commit is in the log only: the file as it lies lacks it.
    EXPECT_NE(querySql(path_, "SELECT ival FROM prefs WHERE key = 'turn'", true), "7");
    WalCheckpointer checkpointer(path_);
    checkpointer.request();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (checkpointer.completed() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(checkpointer.completed(), 0);
    EXPECT_EQ(querySql(path_, "SELECT ival FROM prefs WHERE key = 'turn'", true), "7");
}

TEST_F(SaveFormat, CommitsWithoutPauseKeepTheLogBounded) {
    // Each commit rewrites a few pages; without a pause between commits the checkpoint thread
    // may never copy the whole log, so the commits must bound it themselves.
    auto store = SqlitePreferenceStore::open(path_, nullptr);
    ASSERT_NE(store, nullptr);
    const std::u16string text(3000, u'x'); // an entry of its own page
    for (int commit = 0; commit < 6000; ++commit) {
        store->setInt("turn", commit);
        store->setString("table", text + char16_t(u'0' + commit % 10));
        ASSERT_TRUE(store->commit());
    }
    std::error_code ec;
    const auto log = fs::file_size(path_ + "-wal", ec);
    EXPECT_FALSE(ec);
    EXPECT_LT(log, 24u << 20) << "the log holds about 12,000 pages unless commits checkpoint it";
}
