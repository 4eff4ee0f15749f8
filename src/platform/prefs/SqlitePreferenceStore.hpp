// The file preference store on SQLite (WAL mode). Every entry is held in memory from open on;
// writes change that copy at once and are written to the file by commit() in one transaction,
// so a crash or kill always leaves the state of some commit. A file that cannot be used is
// moved aside (never deleted) and a fresh store is started.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/prefs/PreferenceStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace holdout::platform {

class SqlitePreferenceStore : public PreferenceStore {
    // Only open() constructs a store, but make_unique needs a public constructor.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // --- lifecycle
    // Opens or creates the store at path (creating its folders). A broken or foreign file is
    // moved to "<path>.broken-<YYYYmmdd-HHMMSS>" and *notice gets a one-line message naming
    // both paths (also logged as a warning); otherwise *notice is cleared. Returns nullptr,
    // with the reason in *notice, when no usable store can be had. notice may be null.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path,
                                                       std::string* notice);
    SqlitePreferenceStore(OpenKey, std::string path);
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
    bool commit() override;
    bool dirty() const override { return clearPending_ || !pendingKeys_.empty(); }
    std::string description() const override { return path_; }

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

    // How an attempt to use the file went.
    enum class Verdict { usable, broken, unavailable };
    struct Outcome {
        Verdict verdict;
        std::string reason;
    };

    // --- opening
    // attach() runs these steps in order; the first that is not usable ends it.
    Outcome attach();
    Outcome connect();
    Outcome checkLayout();
    Outcome configure();
    Outcome createSchemaIfEmpty();
    Outcome load();
    Outcome prepareStatements();
    Outcome failure(int rc);
    int prepare(const char* sql, Statement& out, bool persistent = false);
    void detach();

    // --- committing
    int writePending();
    int writeRow(const Entry& e);
    int eraseRow(const std::string& key);
    void reportCommitFailure(const std::string& message);

    std::string path_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    std::map<std::string, Entry, std::less<>> map_;
    // Keys written or deleted since the last commit; each is written from map_ (or deleted
    // when map_ no longer has it). clearPending_: a deleteAll comes first.
    std::set<std::string, std::less<>> pendingKeys_;
    bool clearPending_ = false;
    std::vector<unsigned char> blob_; // reused UTF-16LE encoding buffer
    std::string failing_;             // reason of the failing commits, reported once
};

} // namespace holdout::platform
