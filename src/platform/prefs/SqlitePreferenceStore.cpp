// SQLite preference store: opening with checks and moving aside, the in-memory copy, and the
// one-transaction commit with prepared statements. One table, prefs(key, kind, ival, fval,
// sval), marked by user_version; strings are UTF-16LE blobs so every code unit survives.
#include "platform/prefs/SqlitePreferenceStore.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>

#include <fcntl.h> // open with O_EXCL and an owner-only mode
#include <sqlite3.h>
#include <sys/stat.h> // fchmod
#include <unistd.h>   // close

#include "platform/log/Log.hpp"

namespace fs = std::filesystem;

namespace holdout::platform {
namespace {

constexpr int kSchemaVersion = 1;
// Long enough to wait out another program's short commit (the prefs tool), short enough not to
// stall the game for long when the file stays locked; the commit is retried next frame anyway.
constexpr int kBusyTimeoutMs = 100;

// fval has no declared type on purpose: REAL affinity would store -0.0 as the integer 0.
std::string createSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
           " ival INTEGER, fval, sval BLOB) WITHOUT ROWID;"
           "PRAGMA user_version = " +
           std::to_string(kSchemaVersion) + ";COMMIT;";
}
constexpr const char* kSelectAll = "SELECT key, kind, ival, fval, sval FROM prefs";

// Steps a statement that returns no rows we need, and makes it ready for the next use.
int run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// --- strings as UTF-16LE blobs

void encodeUtf16le(const std::u16string& s, std::vector<unsigned char>& out) {
    out.resize(s.size() * 2);
    for (std::size_t n = 0; n < s.size(); ++n) {
        out[2 * n] = static_cast<unsigned char>(s[n] & 0xff);
        out[2 * n + 1] = static_cast<unsigned char>(s[n] >> 8);
    }
}

std::optional<std::u16string> decodeUtf16le(const unsigned char* bytes, int size) {
    if (size % 2 != 0) return std::nullopt;
    std::u16string s(static_cast<std::size_t>(size / 2), u'\0');
    for (std::size_t n = 0; n < s.size(); ++n)
        s[n] = static_cast<char16_t>(bytes[2 * n] | (bytes[2 * n + 1] << 8));
    return s;
}

// One row of kSelectAll, or nothing when its kind or string cannot be ours.
std::optional<PreferenceStore::Entry> readRow(sqlite3_stmt* row) {
    using Kind = PreferenceStore::Kind;
    PreferenceStore::Entry e;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    switch (sqlite3_column_int(row, 1)) {
    case static_cast<int>(Kind::Int):
        e.kind = Kind::Int;
        e.i = static_cast<int32_t>(sqlite3_column_int64(row, 2));
        return e;
    case static_cast<int>(Kind::Float):
        e.kind = Kind::Float;
        // SQLite stores a NaN as NULL.
        e.f = sqlite3_column_type(row, 3) == SQLITE_NULL
                  ? std::nanf("")
                  : static_cast<float>(sqlite3_column_double(row, 3));
        return e;
    case static_cast<int>(Kind::String): {
        e.kind = Kind::String;
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 4));
        auto s = decodeUtf16le(bytes, sqlite3_column_bytes(row, 4));
        if (!s) return std::nullopt;
        e.s = std::move(*s);
        return e;
    }
    }
    return std::nullopt;
}

// --- files

std::string systemError() {
    return std::strerror(errno);
}

// Creates the parent folders and rules out a path that names something other than a file.
bool prepareLocation(const std::string& path, std::string& reason) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        reason = "cannot create the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a file";
        return false;
    }
    return true;
}

// Creates an empty file readable and writable by the owner only, before SQLite writes to it
// (SQLite gives its -wal and -shm files the mode of the database file). An existing file is
// left as it is; created says which happened.
bool createOwnerOnlyFile(const std::string& path, bool& created, std::string& reason) {
    created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        reason = "cannot create it: " + systemError();
        return false;
    }
    // The umask may have narrowed the mode; owner read-write is exactly what we want.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    created = true;
    return true;
}

// Whether the file is empty or starts with SQLite's header. A file that cannot be read is
// given the benefit of the doubt; SQLite will say what is wrong with it.
bool mayBeDatabase(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3"; // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    char head[sizeof kHeader] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// "<path>.broken-<YYYYmmdd-HHMMSS>", with "-2", "-3", ... when that is taken.
std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".broken-" + stamp;
    std::string name = base;
    for (int n = 2; pathExists(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its companions; a journal or WAL left behind would be taken up by the
// fresh store, so the move only counts when all of them went.
bool moveAside(const std::string& path, const std::string& aside, std::string& reason) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::string from = path + suffix;
        if (*suffix && !pathExists(from)) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            reason = "cannot move " + from + " aside: " + systemError();
            return false;
        }
    }
    return true;
}

} // namespace

// --- lifecycle

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path,
                                                                   std::string* notice) {
    std::string unused;
    std::string& message = notice ? *notice : unused;
    message.clear();
    auto cannotOpen = [&](const std::string& reason) {
        message = "Cannot open the saved data in " + path + ": " + reason;
        return nullptr;
    };

    std::string reason;
    bool created = false;
    if (!prepareLocation(path, reason) || !createOwnerOnlyFile(path, created, reason))
        return cannotOpen(reason);
    auto store = std::make_unique<SqlitePreferenceStore>(OpenKey{}, path);
    Outcome first = store->attach();
    if (first.verdict == Verdict::usable) return store;
    if (first.verdict == Verdict::unavailable || created) return cannotOpen(first.reason);

    std::string aside = asideName(path);
    if (!moveAside(path, aside, reason)) return cannotOpen(first.reason + "; " + reason);
    Outcome fresh{Verdict::unavailable, {}};
    if (!createOwnerOnlyFile(path, created, reason))
        fresh.reason = reason;
    else
        fresh = store->attach();
    if (fresh.verdict != Verdict::usable)
        return cannotOpen(fresh.reason + " (the old file was kept as " + aside + ")");

    message = "The saved data in " + path + " could not be read (" + first.reason +
              "); it was kept as " + aside + " and a new save was started.";
    log::warning(message);
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::string path) : path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db_ && dirty()) commit();
}

void SqlitePreferenceStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// --- writes

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    auto it = map_.find(key);
    // Not in the copy means not in the file once the pending writes are in.
    if (it == map_.end()) return;
    map_.erase(it);
    if (!pendingKeys_.contains(key)) pendingKeys_.emplace(key);
}

void SqlitePreferenceStore::deleteAll() {
    map_.clear();
    pendingKeys_.clear();
    clearPending_ = true;
}

// --- queries

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::entries() const {
    std::vector<Entry> out;
    out.reserve(map_.size());
    for (const auto& [key, e] : map_)
        out.push_back(e);
    return out;
}

// --- persistence

bool SqlitePreferenceStore::commit() {
    if (!dirty()) return true;
    int rc = writePending();
    if (rc == SQLITE_OK) {
        pendingKeys_.clear();
        clearPending_ = false;
        if (!failing_.empty()) log::info("Preferences saved to " + path_ + " again.");
        failing_.clear();
        return true;
    }
    std::string message = sqlite3_errmsg(db_.get());
    // Most failures end the transaction themselves; a failed COMMIT can leave it open.
    if (!sqlite3_get_autocommit(db_.get())) run(rollback_.get());
    reportCommitFailure(message);
    return false;
}

int SqlitePreferenceStore::writePending() {
    int rc = run(begin_.get());
    if (rc != SQLITE_OK) return rc;
    if (clearPending_ && (rc = run(eraseAll_.get())) != SQLITE_OK) return rc;
    for (const std::string& key : pendingKeys_) {
        auto it = map_.find(key);
        rc = it == map_.end() ? eraseRow(key) : writeRow(it->second);
        if (rc != SQLITE_OK) return rc;
    }
    return run(commit_.get());
}

int SqlitePreferenceStore::writeRow(const Entry& e) {
    sqlite3_stmt* st = upsert_.get();
    sqlite3_bind_text(st, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, static_cast<int>(e.kind));
    sqlite3_bind_null(st, 3);
    sqlite3_bind_null(st, 4);
    sqlite3_bind_null(st, 5);
    switch (e.kind) {
    case Kind::Int:
        sqlite3_bind_int(st, 3, e.i);
        break;
    case Kind::Float:
        sqlite3_bind_double(st, 4, e.f);
        break;
    case Kind::String: {
        encodeUtf16le(e.s, blob_);
        // A null pointer would bind NULL rather than an empty blob.
        static const unsigned char empty = 0;
        const void* bytes = blob_.empty() ? &empty : blob_.data();
        sqlite3_bind_blob(st, 5, bytes, static_cast<int>(blob_.size()), SQLITE_STATIC);
        break;
    }
    }
    return run(st);
}

int SqlitePreferenceStore::eraseRow(const std::string& key) {
    sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return run(erase_.get());
}

// Reported once per run of failures with the same reason: the commit is retried every frame.
void SqlitePreferenceStore::reportCommitFailure(const std::string& message) {
    if (message == failing_) return;
    failing_ = message;
    log::error("Could not save preferences to " + path_ + ": " + message + " (" +
               std::to_string(pendingKeys_.size() + (clearPending_ ? 1 : 0)) +
               " changes kept for the next save)");
}

// --- backend core

const PreferenceStore::Entry* SqlitePreferenceStore::find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

void SqlitePreferenceStore::put(std::string_view key, Kind kind, int32_t i, float f, std::u16string_view s) {
    auto it = map_.find(key);
    if (it != map_.end() && sameValue(it->second, kind, i, f, s)) return;
    if (!pendingKeys_.contains(key)) pendingKeys_.emplace(key);
    if (it == map_.end()) it = map_.emplace(std::string(key), Entry{std::string(key), Kind::Int, 0, 0, {}}).first;
    assign(it->second, kind, i, f, s);
}

// --- opening

SqlitePreferenceStore::Outcome SqlitePreferenceStore::attach() {
    using Step = Outcome (SqlitePreferenceStore::*)();
    for (Step step :
         {&SqlitePreferenceStore::connect, &SqlitePreferenceStore::checkLayout,
          &SqlitePreferenceStore::configure, &SqlitePreferenceStore::createSchemaIfEmpty,
          &SqlitePreferenceStore::load, &SqlitePreferenceStore::prepareStatements}) {
        Outcome outcome = (this->*step)();
        if (outcome.verdict != Verdict::usable) {
            detach();
            return outcome;
        }
    }
    return {Verdict::usable, {}};
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::connect() {
    // SQLite takes up (or discards) the -wal and -shm files next to whatever it opens, so a file
    // that is plainly no database is judged before SQLite sees it: its companions stay intact.
    if (!mayBeDatabase(path_)) return {Verdict::broken, "file is not a database"};
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(raw); // a handle comes back even when opening fails, and must be closed
    if (rc != SQLITE_OK) return failure(rc);
    if (sqlite3_db_readonly(raw, "main") == 1) return {Verdict::broken, "it is read-only"};
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return {Verdict::usable, {}};
}

// Accepts our own layout or an empty database (a new file); anything else is not ours. The
// quick check reads every page, so a damaged file is found now rather than at some later read.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::checkLayout() {
    Statement st;
    int rc = prepare("PRAGMA quick_check", st);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failure(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) return {Verdict::broken, "it is damaged"};

    rc = prepare("SELECT (SELECT user_version FROM pragma_user_version),"
                 " (SELECT count(*) FROM sqlite_master)",
                 st);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failure(rc);
    int version = sqlite3_column_int(st.get(), 0);
    int objects = sqlite3_column_int(st.get(), 1);
    if (version == 0 && objects == 0) return {Verdict::usable, {}};
    Statement probe;
    if (version != kSchemaVersion || prepare(kSelectAll, probe) != SQLITE_OK)
        return {Verdict::broken, "it holds other data than preferences"};
    return {Verdict::usable, {}};
}

// WAL: a commit appends to the log in one step and readers never block it. synchronous=NORMAL
// in WAL mode is durable against a crash or kill of the process, which is what a frame's
// commit needs; only a power loss can drop the last commits, and never half of one.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::configure() {
    int rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                          nullptr, nullptr);
    return rc == SQLITE_OK ? Outcome{Verdict::usable, {}} : failure(rc);
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::createSchemaIfEmpty() {
    Statement st;
    int rc = prepare("SELECT count(*) FROM sqlite_master", st);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failure(rc);
    if (sqlite3_column_int(st.get(), 0) != 0) return {Verdict::usable, {}};
    rc = sqlite3_exec(db_.get(), createSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {Verdict::usable, {}};
    Outcome outcome = failure(rc);
    if (!sqlite3_get_autocommit(db_.get()))
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return outcome;
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::load() {
    map_.clear();
    pendingKeys_.clear();
    clearPending_ = false;
    Statement st;
    int rc = prepare(kSelectAll, st);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        rc = SQLITE_OK;
        auto e = readRow(st.get());
        if (!e) {
            // Left in the file untouched; the next write of the key replaces it.
            log::warning("Preference store " + path_ + ": ignoring an entry it cannot read.");
            continue;
        }
        std::string key = e->key;
        map_.emplace(std::move(key), std::move(*e));
    }
    return rc == SQLITE_DONE ? Outcome{Verdict::usable, {}} : failure(rc);
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::prepareStatements() {
    int rc = SQLITE_OK;
    auto need = [&](const char* sql, Statement& out) {
        if (rc == SQLITE_OK) rc = prepare(sql, out, true);
    };
    need("BEGIN IMMEDIATE", begin_);
    need("COMMIT", commit_);
    need("ROLLBACK", rollback_);
    need("INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)",
         upsert_);
    need("DELETE FROM prefs WHERE key = ?1", erase_);
    need("DELETE FROM prefs", eraseAll_);
    return rc == SQLITE_OK ? Outcome{Verdict::usable, {}} : failure(rc);
}

// A locked or full file may be fine a moment later and must not be moved aside; any other
// failure to open or read means the file is not usable as a store.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::failure(int rc) {
    std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
        return {Verdict::unavailable, reason};
    default:
        return {Verdict::broken, reason};
    }
}

int SqlitePreferenceStore::prepare(const char* sql, Statement& out, bool persistent) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                                &raw, nullptr);
    out.reset(raw);
    return rc;
}

void SqlitePreferenceStore::detach() {
    for (Statement* st : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_})
        st->reset();
    db_.reset();
}

} // namespace holdout::platform
