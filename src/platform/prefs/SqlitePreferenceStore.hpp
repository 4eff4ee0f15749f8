// The file preference store on SQLite (WAL mode). Every entry is held in memory from open on;
// writes change that copy at once and are written to the file by commit() in one transaction,
// so a crash or kill always leaves the state of some commit. Only the game's own save, or a
// file that carries our schema, is ever moved aside when damaged; a file that cannot be written
// now (read-only, full disk, locked) is read and kept, and the writes wait until it can be.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/prefs/WalCheckpointer.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace holdout::platform {

class SqlitePreferenceStore : public PreferenceStore {
    // Only open() constructs a store, but make_unique needs a public constructor.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // Whose file the path names, which decides what may be done to it.
    enum class Access {
        // The game's own save file: created when missing; a damaged or foreign file there is
        // moved aside and a new save started.
        ownSave,
        // A file the user named: created when missing; a file that is not one of our saves is
        // refused and left untouched, and only a save of ours that is damaged is moved aside.
        namedFile,
        // Reading only: nothing is created, moved or written, and commits are refused.
        inspect,
    };

    // --- lifecycle
    // Opens the store at path. *notice gets a one-line message for the player when there is
    // something to tell: a damaged file moved to "<path>.broken-<YYYYmmdd-HHMMSS>" (naming both
    // paths), or progress that cannot be saved now; otherwise it is cleared. Returns nullptr,
    // with the reason in *notice, when the file is refused or cannot be read now (the file is
    // then left as it was). The caller shows the notice; notice may be null.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, std::string* notice,
                                                       Access access = Access::ownSave);
    SqlitePreferenceStore(OpenKey, std::string path, Access access);
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    // Commits what is pending.
    ~SqlitePreferenceStore() override;

    // --- writes
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    // --- queries
    std::vector<Entry> entries() const override;

    // --- persistence
    // Never waits for a lock: a commit that finds the file locked fails at once and the writes
    // are tried again at the next commit. After any other failure (or while the file cannot be
    // written) it tries again at most once per retry interval.
    bool commit() override;
    bool commitBeforeQuit() override;
    bool dirty() const override { return clearPending_ || !pendingKeys_.empty(); }
    std::vector<std::string> unsavedKeys() const override;
    std::string saveProblem() const override { return problem_; }
    std::string description() const override { return path_; }

    // How long after a failed commit (other than a lock) the file is tried again; one second
    // unless set (tests set none).
    void setRetryInterval(std::chrono::milliseconds interval) {
        retryInterval_ = interval;
        retryAt_ = {};
    }

protected:
    const Entry* find(std::string_view key) const override;
    void put(std::string_view key, Kind kind, int32_t i, float f, std::u16string_view s) override;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // How an attempt to use the file went: usable; broken (its content is not a store we can
    // use; `ours` when it carries our schema) or unavailable (it may be fine a moment later:
    // locked, read-only, full disk, an I/O error).
    enum class Verdict { usable, broken, unavailable };
    struct Outcome {
        Verdict verdict;
        std::string reason;
        bool ours = false;
    };
    // What the file holds, judged without writing to it or creating anything beside it.
    enum class Layout { missing, empty, ours, foreign, unreadable };

    // --- opening
    Outcome probe(Layout& layout);
    // Read-write: connect, check, configure, create the schema, (load), prepare statements.
    Outcome attach(bool loadEntries);
    // Read-only, creating no companion files where none exist; checks and loads.
    Outcome attachForReading();
    Outcome connect(const std::string& target, int flags);
    Outcome checkLayout();
    Outcome configure();
    Outcome createSchemaIfEmpty();
    Outcome load();
    Outcome prepareStatements();
    Outcome failure(int rc);
    int prepare(const char* sql, Statement& out, bool persistent = false);
    void detach();
    // Without a writable connection: the entries are read (or there were none) and writes wait.
    void startUnsaved(const std::string& reason);

    // --- committing
    bool tryCommit(bool waitForLocks);
    bool reattach();
    int writePending();
    int writeRow(const Entry& e);
    int eraseRow(const std::string& key);
    void reportProblem(const std::string& reason);
    // SQLite's hook after each commit, with the pages the log holds: asks for a checkpoint.
    static int walCommitted(void* store, sqlite3* db, const char* name, int pages);

    std::string path_;
    Access access_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    bool writable_ = false; // db_ is a read-write connection with its statements prepared
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    std::map<std::string, Entry, std::less<>> map_;
    // Keys written or deleted since the last commit, each with its entry as the file holds it
    // (none when absent there); each is written from map_ (or deleted when map_ no longer has
    // it) unless it is back to what the file holds (a flag set and cleared within a frame).
    // clearPending_: a deleteAll comes first, after which the file holds nothing.
    std::map<std::string, std::optional<Entry>, std::less<>> pendingKeys_;
    // Makes `key` pending, remembering what the file holds of it.
    void markPending(std::string_view key, const Entry* current);
    // Whether the pending key's entry is the one the file holds.
    bool unchangedSinceCommit(const std::string& key, const std::optional<Entry>& committed) const;
    bool clearPending_ = false;
    std::vector<unsigned char> blob_; // reused UTF-16LE encoding buffer
    std::string text_;                // reused ASCII text buffer
    int schemaVersion_ = 0;           // of the file, once its layout was checked
    std::unique_ptr<WalCheckpointer> checkpointer_;
    int logPages_ = 0;        // in the write-ahead log after the last commit
    int checkpointAsked_ = 0; // log pages when a checkpoint was last asked for
    std::string problem_;     // why the last commit failed, told once per reason
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds retryInterval_{1000};
};

} // namespace holdout::platform
