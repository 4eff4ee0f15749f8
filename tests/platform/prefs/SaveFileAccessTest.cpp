// Whose file a store is opened on decides what may happen to it: a file the user named that is
// no save of ours is refused untouched; inspecting never writes; a save that cannot be written
// now (read-only file or folder, full disk) is read, kept where it is, and written once it can.
#include "platform/prefs/SqlitePreferenceStore.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>
#include <sqlite3.h> // foreign databases built beside the store

#include "../../support/Unwritable.hpp"
#include "TempFolder.hpp"
#include "platform/log/Log.hpp"

using namespace holdout::platform;
using holdout::test::ReadOnlyFile;
using holdout::test::ReadOnlyFolder;
using holdout::test::SmallDisk;
using Access = SqlitePreferenceStore::Access;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is. A file that can't be opened gives an empty string, the
// same as an empty file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the database when the path is missing. sqlite3_exec runs the statements one after
// another and stops at the first that fails. Closing the last connection to a database in WAL mode
// also folds the log back in and removes the files beside it.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every name in the folder, sorted: what "nothing created beside it" is checked against.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    // Directory iteration has no fixed order, so two listings could differ without this sort even
    // though nothing changed.
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        log_.setConsole(false);
        Log::setCurrent(&log_);
    }
    void TearDown() override { Log::setCurrent(nullptr); }

    // A save of ours holding days = 17, closed cleanly.
    void writeSave(const std::string& path) {
        // The store is local, so it is closed by the time this returns. Callers can then read the
        // file's bytes or take away write access without an open connection in the way.
        auto store = SqlitePreferenceStore::open(path, nullptr);
        ASSERT_NE(store, nullptr);
        store->setInt("days", 17);
        ASSERT_TRUE(store->commit());
    }

    TempFolder folder_;
    Log log_;
};

struct ForeignFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Adds a parameter to the plain fixture, so the TEST_F and TEST_P cases in this file can share its
// folder, log and helpers.
class NamedForeignFile : public SaveFileAccess,
                         public ::testing::WithParamInterface<ForeignFile> {};

} // namespace

// --- files the user named

TEST_P(NamedForeignFile, IsRefusedAndLeftUntouched) {
    std::string path = folder_.file("notes.txt");
    GetParam().make(path);
    // Bytes and folder listing are both taken before the first open. The bytes show a change to
    // the file itself, the listing shows a rename or a log or journal left beside it.
    std::string before = readBytes(path);
    auto names = listing(folder_.path());

    // Both kinds of access try the same file in turn, and the comparison comes after the two. Each
    // must return null and name the path in its notice.
    for (Access access : {Access::namedFile, Access::inspect}) {
        std::string notice;
        EXPECT_EQ(SqlitePreferenceStore::open(path, &notice, access), nullptr);
        EXPECT_NE(notice.find(path), std::string::npos) << notice;
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(listing(folder_.path()), names);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NamedForeignFile,
    ::testing::Values(
        ForeignFile{"TextFile",
                    [](const std::string& p) { std::ofstream(p) << "shopping: beans, rope\n"; }},
        ForeignFile{"OtherDatabase",
                    [](const std::string& p) {
                        runSql(p,
                               "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x');");
                    }},
        ForeignFile{"OtherDatabaseInWalMode",
                    [](const std::string& p) {
                        // SQLite may create -wal and -shm files even to read a database in this
                        // mode, so this is the case where the folder listing matters most. runSql
                        // has closed its connection, so none are there beforehand.
                        runSql(p, "PRAGMA journal_mode=WAL; CREATE TABLE notes(t TEXT); INSERT "
                                  "INTO notes VALUES('a');");
                    }},
        ForeignFile{
            "NewerSave",
            [](const std::string& p) {
                // The table has the columns of a real save, so only the version marks it as
                // unusable: the store itself writes user_version 2.
                runSql(p,
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval,"
                       " sval BLOB); PRAGMA user_version = 3;");
            }},
        ForeignFile{"DamagedHeader",
                    [](const std::string& p) {
                        // The length 16 keeps the NUL that ends SQLite's header string; without it
                        // the std::string would stop at 15 characters. The file starts like a
                        // database, but the 4000 bytes that follow are not a usable header.
                        std::ofstream(p, std::ios::binary)
                            << std::string("SQLite format 3\0", 16) << std::string(4000, '\x7f');
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileAccess, NamedSaveOfOursThatIsDamagedIsMovedAside) {
    std::string path = folder_.file("mine.sqlite");
    {
        auto store = SqlitePreferenceStore::open(path, nullptr, Access::namedFile);
        ASSERT_NE(store, nullptr);
        // 400 values of 200 characters make at least 80,000 bytes, far beyond the 16,384 the later
        // check asks for, so the overwritten range lies inside the data.
        for (int n = 0; n < 400; ++n)
            store->setStringUtf8("k" + std::to_string(n), std::string(200, 'a'));
        ASSERT_TRUE(store->commit());
    }
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 16384u);
    // Overwrites bytes 8192 to 12287 and leaves the start of the file alone. The save can still be
    // recognised as ours, and so it is moved aside, where the file with a damaged header above is
    // refused.
    for (std::size_t at = 8192; at < 12288; ++at)
        bytes[at] = '\x5A';
    std::ofstream(path, std::ios::binary) << bytes;

    std::string notice;
    auto store = SqlitePreferenceStore::open(path, &notice, Access::namedFile);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice.find(".broken-"), std::string::npos) << notice;
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(SaveFileAccess, NamedMissingFileBecomesANewSave) {
    // The folder "new" doesn't exist yet either, so opening has to create it along with the file.
    std::string path = folder_.file("new/save.sqlite");
    std::string notice;
    auto store = SqlitePreferenceStore::open(path, &notice, Access::namedFile);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_EQ(notice, "");
    store->setInt("days", 1);
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->saveProblem(), "");
}

// --- inspecting

TEST_F(SaveFileAccess, InspectingAMissingFileCreatesNothing) {
    std::string path = folder_.file("nowhere/prefs.sqlite");
    std::string notice;
    EXPECT_EQ(SqlitePreferenceStore::open(path, &notice, Access::inspect), nullptr);
    EXPECT_NE(notice.find(path), std::string::npos) << notice;
    // The parent folder is checked and not just the file, since opening a named save would create
    // both.
    EXPECT_FALSE(fs::exists(folder_.file("nowhere")));
}

TEST_F(SaveFileAccess, InspectingReadsTheSaveAndWritesNothing) {
    std::string path = folder_.file("prefs.sqlite");
    writeSave(path);
    auto names = listing(folder_.path());
    std::string before = readBytes(path);

    auto store = SqlitePreferenceStore::open(path, nullptr, Access::inspect);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("days"), 17);
    // An inspecting store still accepts the write in memory. It is the commit that must refuse,
    // and the destructor run by reset() must not write the value either.
    store->setInt("days", 1);
    EXPECT_FALSE(store->commit());
    store.reset();
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(listing(folder_.path()), names);
}

TEST_F(SaveFileAccess, InspectingADamagedSaveReportsItAndMovesNothing) {
    std::string path = folder_.file("prefs.sqlite");
    // The same kind of content is moved aside under the default access. When inspecting, the
    // answer is a null store and a notice, and the file keeps its name.
    std::ofstream(path, std::ios::binary) << "this is no database";
    auto names = listing(folder_.path());
    std::string notice;
    EXPECT_EQ(SqlitePreferenceStore::open(path, &notice, Access::inspect), nullptr);
    EXPECT_NE(notice.find("nothing was changed"), std::string::npos) << notice;
    EXPECT_EQ(listing(folder_.path()), names);
}

// --- saves that cannot be written now

// Opened while it cannot be written: the save is read, stays where it is with the same bytes,
// the writes are kept, and they reach the file once `lift` makes it writable again.
void expectKeptAndSavedLater(const std::string& path, const std::function<void()>& lift) {
    // Taken while the obstacle is already in place, so the later comparison covers both the
    // opening and the failed commit.
    std::string before = readBytes(path);
    std::string notice;
    auto store = SqlitePreferenceStore::open(path, &notice);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice.find("cannot be saved now"), std::string::npos) << notice;
    EXPECT_EQ(store->getInt("days"), 17);
    // Zero leaves no wait between attempts, so the commit right after lift() goes to the file at
    // once.
    store->setRetryInterval(std::chrono::milliseconds(0));
    store->setInt("days", 18);
    EXPECT_FALSE(store->commit());
    EXPECT_FALSE(store->saveProblem().empty());
    EXPECT_EQ(store->unsavedKeys(), std::vector<std::string>{"days"});
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(fs::exists(path));

    // The same store object has to recover: it is not reopened, and its pending 18 must reach the
    // file with the next commit. The reset() then closes it, so the last line reads the value from
    // the file.
    lift();
    EXPECT_TRUE(store->commit()) << store->saveProblem();
    EXPECT_EQ(store->saveProblem(), "");
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(path, nullptr)->getInt("days"), 18);
}

TEST_F(SaveFileAccess, ReadOnlySaveIsKeptAndSavedWhenWritableAgain) {
    std::string path = folder_.file("prefs.sqlite");
    writeSave(path);
    // Made after writeSave(), which needs a writable file, and handed to the helper as a release
    // so that access returns while the store is still open.
    ReadOnlyFile readOnly(path);
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a file read-only here";
    expectKeptAndSavedLater(path, [&] { readOnly.release(); });
}

TEST_F(SaveFileAccess, SaveInReadOnlyFolderIsKeptAndSavedWhenWritableAgain) {
    std::string folder = folder_.file("saves");
    fs::create_directories(folder);
    std::string path = folder + "/prefs.sqlite";
    writeSave(path);
    // SQLite puts its log or journal beside the database, so a folder that takes no new files
    // stops a commit even though the save is already there.
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    expectKeptAndSavedLater(path, [&] { readOnly.release(); });
}

TEST_F(SaveFileAccess, SaveOnFullDiskIsKeptAndSavedWhenThereIsRoomAgain) {
    SmallDisk disk(folder_.file("disk"));
    if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
    std::string path = disk.file("prefs.sqlite");
    writeSave(path);
    // The save is written while there is room, so opening has something to read; only what follows
    // meets a full disk.
    disk.fill();
    expectKeptAndSavedLater(path, [&] { disk.free(); });
}

TEST_F(SaveFileAccess, NewSaveInReadOnlyFolderPlaysUnsavedAndLeavesNothing) {
    std::string folder = folder_.file("saves");
    fs::create_directories(folder);
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    std::string notice;
    auto store = SqlitePreferenceStore::open(folder + "/prefs.sqlite", &notice);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice.find("cannot be saved now"), std::string::npos) << notice;
    store->setInt("days", 1);
    EXPECT_FALSE(store->commit());
    readOnly.release();
    // Looked at while the store is still alive with its write pending. The folder is writable
    // again by now, so the destructor's commit could create the file after this point.
    EXPECT_TRUE(listing(folder).empty());
}

TEST_F(SaveFileAccess, SaveThatFillsTheDiskMidGameIsKeptPending) {
    SmallDisk disk(folder_.file("disk"));
    if (!disk.ok()) GTEST_SKIP() << "mounting a small disk needs root";
    std::string path = disk.file("prefs.sqlite");
    auto store = SqlitePreferenceStore::open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->setRetryInterval(std::chrono::milliseconds(0));
    store->setInt("days", 17);
    ASSERT_TRUE(store->commit());
    disk.fill();
    // About 200,000 bytes in one commit. Unlike the cases above, this store was opened and had
    // committed with room to spare, so the failure comes in the middle of its use.
    for (int n = 0; n < 50; ++n)
        store->setStringUtf8("log" + std::to_string(n), std::string(4000, 'z'));
    EXPECT_FALSE(store->commit());
    // The failed commit is reported once for all 50 keys, not once per key.
    EXPECT_EQ(log_.count(LogLevel::warning), 1u);
    disk.free();
    EXPECT_TRUE(store->commit()) << store->saveProblem();
    store.reset();
    auto again = SqlitePreferenceStore::open(path, nullptr);
    // The first commit's value has survived the failure, and "log49", the last key set, has
    // arrived at full length after the retry.
    EXPECT_EQ(again->getInt("days"), 17);
    EXPECT_EQ(again->getStringUtf8("log49").size(), 4000u);
}
