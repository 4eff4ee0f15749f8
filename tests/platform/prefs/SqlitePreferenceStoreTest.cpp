// The SQLite preference store's file behaviour: what other connections see before and after a
// commit, a process that dies between commits, owner-only files, failed commits kept pending,
// and unusable files moved aside (never deleted) with the player told.
#include "platform/prefs/SqlitePreferenceStore.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>  // a second, raw connection that holds locks or builds foreign files
#include <sys/stat.h> // file modes, umask
#include <sys/wait.h> // waitpid for the child that dies without committing
#include <unistd.h>   // fork, _exit

#include "TempFolder.hpp"
#include "platform/log/Log.hpp"

using namespace holdout::platform;
namespace fs = std::filesystem;

namespace {

// Gives the main file as it lies, so commits that are still only in its -wal don't show. A missing
// file reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held, and the temporary stream has closed it by the time this
// returns. It doesn't create folders, so tests that plant a file make the parent folder first.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Opens its own connection, so it can change the file behind the back of a store that is open on
// it. The change is committed when this returns, because each statement outside a transaction
// commits itself.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Only the nine permission bits are kept, without the file type. When stat fails the zeroed struct
// gives 0, which can't match an expected 0600.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.setConsole(false);
        Log::setCurrent(&log_);
    }
    void TearDown() override { Log::setCurrent(nullptr); }

    // Every call makes an independent store on the same path. Tests use a second one to see what
    // is really committed, as opposed to what the first still holds in memory.
    std::unique_ptr<SqlitePreferenceStore> open(std::string* notice = nullptr) {
        return SqlitePreferenceStore::open(path_, notice);
    }
    // Names of the files moved aside, without their companions.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        // The iterator throws when the folder is missing, so this may be called only once the
        // folder of path_ exists.
        for (const auto& item : fs::directory_iterator(fs::path(path_).parent_path())) {
            std::string name = item.path().filename().string();
            // Skipping the companions makes one moved database count as one entry, and a caller
            // can add "-wal" or "-shm" to a returned path to reach them.
            if (name.starts_with("prefs.sqlite.broken-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                out.push_back(item.path().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder folder_;
    // Built from folder_, which therefore has to be declared above it. The "saves" folder is not
    // created here: some tests rely on the store making it, others make it themselves or block it.
    std::string path_ = folder_.file("saves/prefs.sqlite");
    Log log_;
};

} // namespace

// --- what the file holds

TEST_F(SqlitePreferenceStoreTest, UncommittedWritesAreReadableButNotInTheFile) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("kept", 1);
    ASSERT_TRUE(store->commit());
    store->setInt("pending", 2);
    store->deleteKey("kept");
    EXPECT_EQ(store->getInt("pending"), 2);
    EXPECT_FALSE(store->hasKey("kept"));

    // The second store sees only the first commit: "kept" is still 1 although the first store has
    // already deleted it, and "pending" isn't there.
    auto other = open();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getInt("kept"), 1);
    EXPECT_FALSE(other->hasKey("pending"));

    // The other store is still open while this commit runs and must not hold it up.
    ASSERT_TRUE(store->commit());
    auto later = open();
    EXPECT_EQ(later->getInt("pending"), 2);
    EXPECT_FALSE(later->hasKey("kept"));
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllReachesTheFileOnlyWithItsFramesCommit) {
    auto store = open();
    store->setInt("a", 1);
    store->setInt("b", 2);
    ASSERT_TRUE(store->commit());
    store->deleteAll();
    store->setInt("c", 3);
    // The file still has both old entries although the first store has been cleared. This
    // temporary store is gone at the end of the statement, before the commit below.
    EXPECT_EQ(open()->entries().size(), 2u);
    ASSERT_TRUE(store->commit());
    auto after = open();
    // One entry, not three or none: the clear and the write after it arrive together and in that
    // order.
    ASSERT_EQ(after->entries().size(), 1u);
    EXPECT_EQ(after->getInt("c"), 3);
}

// A key changed and changed back (or written and deleted) before the commit is not written
// nor reported unsaved; after a deleteAll the same values must still reach the file again.
TEST_F(SqlitePreferenceStoreTest, KeysBackAtTheirStoredValueAreNotWrittenButADeleteAllIs) {
    auto store = open();
    store->setInt("flag", 0);
    store->setString("text", u"same");
    ASSERT_TRUE(store->commit());
    store->setInt("flag", 1);
    store->setInt("flag", 0);
    store->setString("text", u"other");
    store->setString("text", u"same");
    store->setInt("brief", 5);
    store->deleteKey("brief");
    // "flag" went 0, 1, 0, "text" went back to "same", and "brief" came and went, so nothing
    // differs from the last commit.
    EXPECT_TRUE(store->unsavedKeys().empty());
    // Another program changes the file meanwhile: a skipped row leaves its change standing.
    runSql(path_, "UPDATE prefs SET ival = 7 WHERE key = 'flag'");
    ASSERT_TRUE(store->commit());
    // Had the commit written "flag" again, the file would hold 0; the 7 shows that the row was
    // left out.
    EXPECT_EQ(open()->getInt("flag"), 7);

    store->deleteAll();
    store->setInt("flag", 7);
    store->setString("text", u"same");
    // Both values are already in the file, yet both count as unsaved, because the pending clear
    // will remove their rows. Comparing with the stored values alone would lose them here.
    EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"flag", "text"}));
    ASSERT_TRUE(store->commit());
    auto after = open();
    EXPECT_EQ(after->getInt("flag"), 7);
    EXPECT_EQ(after->getString("text"), u"same");
    EXPECT_EQ(after->entries().size(), 2u);
}

TEST_F(SqlitePreferenceStoreTest, DestructorCommitsPendingWrites) {
    // The temporary store is destroyed at the end of this statement, and that is the only commit
    // the value gets before the next line opens the file anew.
    open()->setString("s", u"bye");
    EXPECT_EQ(open()->getString("s"), u"bye");
}

TEST_F(SqlitePreferenceStoreTest, ProcessDyingBetweenCommitsLeavesTheLastCommit) {
    // The fork comes before any store is opened, since an SQLite connection must not be carried
    // into a child process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = open();
        // A non-zero exit code tells the parent that the child never got as far as writing, since
        // the child's own test failures wouldn't reach it.
        if (!store) ::_exit(1);
        store->setInt("turn", 1);
        store->setString("card", u"first");
        store->commit();
        // From here on the child's changes are pending only. The parent must find turn 1, the card
        // still there and no "half": the last commit whole, and nothing of what came after it.
        store->setInt("turn", 2);
        store->deleteKey("card");
        store->setInt("half", 1);
        ::_exit(0); // no destructors: as if killed
    }
    int status = 0;
    // The parent opens the file only once the child has ended, so no connection of the child is
    // left to hold it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = open();
    EXPECT_EQ(store->getInt("turn"), 1);
    EXPECT_EQ(store->getString("card"), u"first");
    EXPECT_FALSE(store->hasKey("half"));
}

TEST_F(SqlitePreferenceStoreTest, NewFilesAreOwnerOnlyWhateverTheUmask) {
    // With a umask of 0 the system takes nothing away from the mode a file is created with, so
    // 0600 can come only from the store. The old umask is restored before the first ASSERT, which
    // could leave the test early.
    mode_t saved = ::umask(0);
    auto store = open();
    ::umask(saved);
    ASSERT_NE(store, nullptr);
    store->setInt("k", 1);
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(modeOf(path_), 0600u);
    // The -wal is there to look at because the store is still open; closing the last connection
    // would remove it.
    EXPECT_EQ(modeOf(path_ + "-wal"), 0600u);
}

// --- failed commits

TEST_F(SqlitePreferenceStoreTest, LockedFileKeepsWritesAndNeverStallsACommit) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's
    // commits fail for as long as this transaction is open.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->setInt("k", 7);
    // A commit that waited for the lock would take a tenth of a second or more each time; the
    // frame loop commits every frame, so 50 of them would stall the game for seconds.
    auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 50; ++frame)
        EXPECT_FALSE(store->commit());
    // 50 waits of a tenth of a second would add up to 5 seconds, well over this limit, while a
    // busy machine still has about 40 ms for each commit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(store->getInt("k"), 7);
    EXPECT_EQ(store->unsavedKeys(), std::vector<std::string>{"k"});
    EXPECT_FALSE(store->saveProblem().empty());
    EXPECT_EQ(log_.count(LogLevel::warning), 1u); // told once, not every frame

    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    // The retry interval has not been changed in this test, so the first commit after the lock is
    // gone must go through with the interval the store starts with.
    EXPECT_TRUE(store->commit());
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(store->saveProblem(), "");
    // Matched against the whole message: the player is told once that saving works again, just as
    // the failure was reported once.
    EXPECT_EQ(log_.countOf("Progress saved to " + path_ + " again."), 1u);
    EXPECT_EQ(open()->getInt("k"), 7);
}

TEST_F(SqlitePreferenceStoreTest, LastCommitBeforeQuittingWaitsForAShortLock) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("k", 3);
    // The ordinary commit gives up at once under the lock. The same pending write is then left for
    // commitBeforeQuit(), which has to outlast the 200 ms until the thread lets go.
    EXPECT_FALSE(store->commit());
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    // An EXPECT, because an ASSERT that failed here would leave the test with the thread still
    // joinable, and its destructor would end the whole program.
    EXPECT_TRUE(store->commitBeforeQuit());
    // The thread uses the locker connection, so it has to finish before that connection is closed.
    release.join();
    sqlite3_close(locker);
    EXPECT_EQ(open()->getInt("k"), 3);
}

TEST_F(SqlitePreferenceStoreTest, CommitFailingHalfwayWritesNothing) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setRetryInterval(std::chrono::milliseconds(0));
    // Keys are written in key order: "a" goes in before the refused one.
    runSql(path_, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // RAISE(ABORT) undoes only the statement that set it off. The "a" written before it would stay
    // in the transaction, so the store has to roll back the whole commit for the file to remain
    // empty.
    store->setInt("a", 1);
    store->setInt("poison", 2);
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(open()->entries().empty());

    runSql(path_, "DROP TRIGGER refuse;");
    // Both keys are still pending after the failure, so one more commit writes the two of them,
    // including the "a" that had already gone in once.
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(open()->entries().size(), 2u);
}

// --- unusable files

struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Keeps path_, open() and asideFiles() of the fixture above and adds the kind of broken file as a
// parameter.
class SqlitePreferenceStoreBrokenFile : public SqlitePreferenceStoreTest,
                                        public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SqlitePreferenceStoreBrokenFile, IsMovedAsideAndAFreshStoreStarts) {
    // The make functions write straight to path_ and don't create its folder.
    fs::create_directories(fs::path(path_).parent_path());
    GetParam().make(path_);
    // Read before the store touches the file, so the copy moved aside can be compared byte for
    // byte with what was there.
    std::string original = readBytes(path_);

    std::string notice;
    auto store = open(&notice);
    ASSERT_NE(store, nullptr) << notice;
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), original);
    EXPECT_NE(notice.find(path_), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside[0]), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);

    EXPECT_TRUE(store->entries().empty());
    store->setInt("fresh", 1);
    store.reset();
    // Starts with text in it, so the empty string afterwards shows that a normal opening clears
    // the notice and doesn't just leave it alone.
    std::string again = "unchanged";
    EXPECT_EQ(open(&again)->getInt("fresh"), 1);
    EXPECT_EQ(again, "");
}

// These files are opened with the default access, under which an unusable file makes way for a new
// save. A file the user named would be refused instead.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePreferenceStoreBrokenFile,
    ::testing::Values(
        BrokenFile{"NotADatabase",
                   [](const std::string& p) { writeBytes(p, "this is no database\n"); }},
        BrokenFile{"ForeignSchema",
                   [](const std::string& p) {
                       runSql(p, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                 "INSERT INTO scores VALUES('x', 1);");
                   }},
        BrokenFile{"NewerVersion",
                   [](const std::string& p) {
                       runSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER,"
                                 " ival INTEGER, fval, sval BLOB); PRAGMA user_version = 3;");
                   }},
        BrokenFile{"DamagedPages",
                   [](const std::string& p) {
                       // The page size has to be set before the first table is created. 300 rows
                       // of 200 digits fill about 60,000 bytes, so the range overwritten below
                       // lies well inside the file.
                       runSql(p, "PRAGMA page_size = 1024;"
                                 "CREATE TABLE t(x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION"
                                 " ALL SELECT i + 1 FROM n WHERE i < 300)"
                                 " INSERT INTO t SELECT printf('%0200d', i) FROM n;");
                       std::string bytes = readBytes(p);
                       // Bytes 2048 to 6143 are four pages of 1024, the third to the sixth. The
                       // first page, with the header and the schema, stays readable, so the file
                       // still looks like a database at first sight.
                       for (std::size_t at = 2048; at < 6144; ++at)
                           bytes[at] = '\x5A';
                       writeBytes(p, bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, CompanionFilesMoveWithTheBrokenFile) {
    fs::create_directories(fs::path(path_).parent_path());
    // All three are planted by hand. A log left behind would lie beside the fresh database of the
    // same name, so the companions have to move with their file.
    writeBytes(path_, "garbage");
    writeBytes(path_ + "-wal", "old log");
    writeBytes(path_ + "-shm", "old index");
    ASSERT_NE(open(), nullptr);
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The companions keep their endings on the new name, so they still pair with the moved
    // database, and their bytes must have survived the attempt to open it.
    EXPECT_EQ(readBytes(aside[0] + "-wal"), "old log");
    EXPECT_EQ(readBytes(aside[0] + "-shm"), "old index");
}

TEST_F(SqlitePreferenceStoreTest, SecondBrokenFileDoesNotReplaceTheFirst) {
    fs::create_directories(fs::path(path_).parent_path());
    writeBytes(path_, "first garbage");
    // The temporary store is closed at the end of this statement, so the next write replaces a
    // fresh database that nobody holds open.
    ASSERT_NE(open(), nullptr);
    writeBytes(path_, "second garbage"); // within the same second, usually
    ASSERT_NE(open(), nullptr);
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // asideFiles() sorts by name, which needn't be the order in which the files were moved, so the
    // contents are sorted before they are compared.
    std::vector<std::string> contents{readBytes(aside[0]), readBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(SqlitePreferenceStoreTest, NoFolderForANewSaveMeansPlayingUnsaved) {
    // This is the folder path_ lies in. A plain file in its place stops the folder from being
    // created without any change of permissions, so the test needs no skip.
    std::string blocker = folder_.file("saves");
    writeBytes(blocker, "a file where the folder should be");
    std::string notice;
    auto store = open(&notice);
    ASSERT_NE(store, nullptr) << notice;
    EXPECT_NE(notice.find("cannot be saved now"), std::string::npos) << notice;
    EXPECT_FALSE(store->saveProblem().empty());
    store->setInt("k", 1);
    // The store takes the write but can't save it, and it must not clear the blocking file out of
    // the way to make room for its folder.
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(readBytes(blocker), "a file where the folder should be");
}

TEST_F(SqlitePreferenceStoreTest, FolderAtThePathIsLeftAlone) {
    // Makes the save's own path a folder, not just its parent. Unlike a broken file, a folder is
    // not moved aside even under the default access: opening gives null and a notice.
    fs::create_directories(path_);
    std::string notice;
    EXPECT_EQ(open(&notice), nullptr);
    EXPECT_FALSE(notice.empty());
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(asideFiles().empty());
}
