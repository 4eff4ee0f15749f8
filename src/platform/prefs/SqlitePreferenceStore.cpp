// SQLite preference store: opening with checks and moving aside, the in-memory copy, and the
// one-transaction commit with prepared statements. One table, prefs(key, kind, ival, fval,
// sval), marked by user_version; a string of plain ASCII is TEXT, any other a UTF-16LE blob, so
// every code unit survives. The write-ahead log is checkpointed by a thread of its own.
#include "platform/prefs/SqlitePreferenceStore.hpp"

#include <algorithm>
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
#include "platform/text/Utf.hpp" // strings stored as TEXT

namespace fs = std::filesystem;

namespace holdout::platform {
namespace {

// Format 1 stored every string as a UTF-16LE blob. Format 2 stores a string of plain ASCII as
// TEXT, half the bytes (the deck's count tables are rewritten at every draw), and any other as
// before; it reads both. A format-1 file is marked format 2 when it is first opened for
// writing, its rows left as they are.
constexpr int kSchemaVersion = 2;
constexpr int kOldestSchemaVersion = 1;
bool knownVersion(int version) {
    return version >= kOldestSchemaVersion && version <= kSchemaVersion;
}
// The write-ahead log is checkpointed (by WalCheckpointer) once it holds this many pages.
constexpr int kCheckpointPages = 1000;
// Log pages, in kCheckpointPages, after which a commit checkpoints itself.
constexpr int kCheckpointLag = 4;
// Opening waits out another program's short commit (the prefs tool); frame commits never wait
// (a locked file is tried again next frame); the last commit before quitting waits a little.
constexpr int kOpenWaitMs = 1000;
constexpr int kQuitWaitMs = 2000;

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

// --- strings: plain ASCII as TEXT, anything else as UTF-16LE blobs

bool plainAscii(const std::u16string& s) {
    for (char16_t unit : s)
        if (unit >= 0x80) return false;
    return true;
}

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
        if (sqlite3_column_type(row, 4) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 4));
            e.s = Utf::toUtf16(std::string_view(
                text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 4))));
            return e;
        }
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

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Rules out a path that names something other than a file (a folder, a device).
bool fileOrNothing(const std::string& path, std::string& reason) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a file";
        return false;
    }
    return true;
}

bool createFolders(const std::string& path, std::string& reason) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        reason = "cannot create the folder " + parent.string() + ": " + ec.message();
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

// Whether the file starts with SQLite's header (an empty file does not).
bool hasDatabaseHeader(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3"; // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    char head[sizeof kHeader] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

// The path as an SQLite URI ("file:" and the path, every byte outside the plain set
// percent-encoded), so no character of a file name can add or change URI parameters.
std::string fileUri(const std::string& path, const char* parameters) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 15]);
        }
    }
    return uri + "?" + parameters;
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

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the file and its companions; a journal or WAL left behind would be taken up by the
// fresh store, so the move only counts when all of them went.
bool moveAside(const std::string& path, const std::string& aside, std::string& reason) {
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        reason = "cannot move " + path + " aside: " + systemError();
        return false;
    }
    for (const char* suffix : kCompanions) {
        std::string from = path + suffix;
        if (!pathExists(from)) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            reason = "cannot move " + from + " aside: " + systemError();
            return false;
        }
    }
    return true;
}

// Removes what opening created at path (the file and the companions that were not there
// before), so a store that could not be set up leaves nothing behind.
void removeCreated(const std::string& path, const std::vector<std::string>& before) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kCompanions) {
        std::string companion = path + suffix;
        if (std::find(before.begin(), before.end(), companion) == before.end())
            fs::remove(companion, ec);
    }
}

std::vector<std::string> existingCompanions(const std::string& path) {
    std::vector<std::string> out;
    for (const char* suffix : kCompanions)
        if (pathExists(path + suffix)) out.push_back(path + suffix);
    return out;
}

std::string unsavedNotice(const std::string& path, const std::string& reason) {
    return "Progress cannot be saved now: " + path + " cannot be written (" + reason +
           "). The game goes on and saves again as soon as it can.";
}

} // namespace

// --- lifecycle

std::unique_ptr<SqlitePreferenceStore>
SqlitePreferenceStore::open(const std::string& path, std::string* notice, Access access) {
    std::string unused;
    std::string& message = notice ? *notice : unused;
    message.clear();
    auto refuse = [&](const std::string& reason) {
        message = "Cannot open the saved data in " + path + ": " + reason;
        return nullptr;
    };
    auto store = std::make_unique<SqlitePreferenceStore>(OpenKey{}, path, access);
    auto goOnUnsaved = [&](const std::string& reason) {
        store->startUnsaved(reason);
        message = unsavedNotice(path, reason);
        return std::move(store);
    };

    std::string reason;
    if (!fileOrNothing(path, reason)) return refuse(reason);
    Layout layout = Layout::missing;
    Outcome probed = store->probe(layout);
    if (probed.verdict == Verdict::unavailable)
        return refuse("it cannot be read now (" + probed.reason + "); it was left as it is");

    if (access == Access::inspect) {
        if (layout == Layout::missing) return refuse("there is no such file");
        if (layout == Layout::empty) return store; // nothing saved yet
        if (layout != Layout::ours)
            return refuse("it is not a save file or it is damaged (" + probed.reason +
                          "); nothing was changed");
        Outcome read = store->attachForReading();
        if (read.verdict == Verdict::usable) return store;
        return refuse(read.verdict == Verdict::broken
                          ? "it is damaged (" + read.reason + "); nothing was changed"
                          : "it cannot be read now (" + read.reason + ")");
    }

    // Content that is no store of ours: a file the user named is theirs and stays as it is.
    bool unusable = layout == Layout::foreign || layout == Layout::unreadable;
    if (unusable && access == Access::namedFile)
        return refuse("it is not a save file of this game (" + probed.reason +
                      "); it was left untouched");

    Outcome first{Verdict::broken, probed.reason};
    if (!unusable) {
        bool created = false;
        std::vector<std::string> companions = existingCompanions(path);
        if (layout == Layout::missing &&
            (!createFolders(path, reason) || !createOwnerOnlyFile(path, created, reason)))
            return goOnUnsaved(reason); // nothing was saved there, so nothing can be lost
        first = store->attach(true);
        if (first.verdict == Verdict::usable) return store;
        if (first.verdict == Verdict::unavailable) {
            if (created) {
                removeCreated(path, companions);
                return goOnUnsaved(first.reason);
            }
            // It cannot be written now: play on with what it holds, and never start afresh
            // over a save that could not even be read.
            Outcome read = store->attachForReading();
            if (read.verdict == Verdict::usable) return goOnUnsaved(first.reason);
            if (read.verdict == Verdict::unavailable)
                return refuse("it cannot be read now (" + read.reason + "); it was left as it is");
            first = read;
        }
        if (created) return refuse(first.reason);
        if (access == Access::namedFile && !first.ours)
            return refuse("it is not a save file of this game (" + first.reason +
                          "); it was left untouched");
    }

    // A damaged save of ours, or anything but a save where the game keeps its own.
    std::string aside = asideName(path);
    if (!moveAside(path, aside, reason)) return refuse(first.reason + "; " + reason);
    bool created = false;
    Outcome fresh{Verdict::unavailable, {}};
    if (!createOwnerOnlyFile(path, created, reason))
        fresh.reason = reason;
    else
        fresh = store->attach(true);
    if (fresh.verdict != Verdict::usable)
        return refuse(fresh.reason + " (the old file was kept as " + aside + ")");
    message = "The saved data in " + path + " could not be read (" + first.reason +
              "); it was kept as " + aside + " and a new save was started.";
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenKey, std::string path, Access access)
    : path_(std::move(path)), access_(access) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (dirty() && access_ != Access::inspect) tryCommit(false);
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
    markPending(key, &it->second);
    map_.erase(it);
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
    return tryCommit(false);
}

bool SqlitePreferenceStore::commitBeforeQuit() {
    retryAt_ = {};
    return tryCommit(true);
}

std::vector<std::string> SqlitePreferenceStore::unsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, committed] : pendingKeys_)
        if (!unchangedSinceCommit(key, committed)) keys.push_back(key);
    return keys;
}

void SqlitePreferenceStore::markPending(std::string_view key, const Entry* current) {
    if (pendingKeys_.find(key) != pendingKeys_.end()) return;
    // After a deleteAll the file holds nothing, whatever the copy held before it.
    std::optional<Entry> committed;
    if (current && !clearPending_) committed = *current;
    pendingKeys_.emplace(std::string(key), std::move(committed));
}

bool SqlitePreferenceStore::unchangedSinceCommit(const std::string& key,
                                                 const std::optional<Entry>& committed) const {
    if (clearPending_) return false; // every row is written again
    auto it = map_.find(key);
    if (it == map_.end()) return !committed;
    return committed &&
           sameValue(*committed, it->second.kind, it->second.i, it->second.f, it->second.s);
}

bool SqlitePreferenceStore::tryCommit(bool waitForLocks) {
    if (!dirty()) return true;
    if (access_ == Access::inspect) return false;
    auto now = std::chrono::steady_clock::now();
    if (now < retryAt_) return false;
    if (!writable_ && !reattach()) {
        retryAt_ = now + retryInterval_;
        return false;
    }
    sqlite3_busy_timeout(db_.get(), waitForLocks ? kQuitWaitMs : 0);
    int rc = writePending();
    if (waitForLocks) sqlite3_busy_timeout(db_.get(), 0);
    if (rc == SQLITE_OK) {
        pendingKeys_.clear();
        clearPending_ = false;
        if (!problem_.empty()) log::info("Progress saved to " + path_ + " again.");
        problem_.clear();
        committed();
        return true;
    }
    std::string message = sqlite3_errmsg(db_.get());
    // Most failures end the transaction themselves; a failed COMMIT can leave it open.
    if (!sqlite3_get_autocommit(db_.get())) run(rollback_.get());
    int code = rc & 0xff;
    // A lock is usually gone by the next frame; anything else is given a moment.
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) retryAt_ = now + retryInterval_;
    // A file made read-only or taken away: a new connection may do what this one cannot.
    if (code == SQLITE_READONLY || code == SQLITE_IOERR || code == SQLITE_CANTOPEN) detach();
    reportProblem(message);
    return false;
}

// A new read-write connection to the file the entries came from; they are not read again,
// since the copy in memory is newer than the file.
bool SqlitePreferenceStore::reattach() {
    std::string reason;
    bool created = false;
    if (!pathExists(path_) &&
        (!createFolders(path_, reason) || !createOwnerOnlyFile(path_, created, reason))) {
        reportProblem(reason);
        return false;
    }
    // Whatever is at the path now must still be a store of ours (or empty) before SQLite
    // opens it for writing and takes up the companions beside it.
    Layout layout = Layout::missing;
    Outcome probed = probe(layout);
    if (probed.verdict != Verdict::usable || layout == Layout::foreign) {
        reportProblem(probed.reason.empty() ? "the file is not a save any more" : probed.reason);
        return false;
    }
    Outcome outcome = attach(false);
    if (outcome.verdict == Verdict::usable) return true;
    reportProblem(outcome.reason);
    return false;
}

int SqlitePreferenceStore::writePending() {
    // Nothing but keys back at what the file holds: no transaction at all.
    bool any = clearPending_;
    for (auto it = pendingKeys_.begin(); !any && it != pendingKeys_.end(); ++it)
        any = !unchangedSinceCommit(it->first, it->second);
    if (!any) return SQLITE_OK;
    int rc = run(begin_.get());
    if (rc != SQLITE_OK) return rc;
    if (clearPending_ && (rc = run(eraseAll_.get())) != SQLITE_OK) return rc;
    for (const auto& [key, committed] : pendingKeys_) {
        if (unchangedSinceCommit(key, committed)) continue;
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
        if (plainAscii(e.s)) {
            text_.assign(e.s.begin(), e.s.end()); // one byte a code unit
            sqlite3_bind_text(st, 5, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
            break;
        }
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

// Told once when saving stops working; saving again is told in tryCommit. The writes are kept
// and tried again, so the game goes on.
void SqlitePreferenceStore::reportProblem(const std::string& reason) {
    bool first = problem_.empty();
    problem_ = reason.empty() ? "unknown error" : reason;
    if (first) log::warning(unsavedNotice(path_, problem_));
}

// --- backend core

const PreferenceStore::Entry* SqlitePreferenceStore::find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

void SqlitePreferenceStore::put(std::string_view key, Kind kind, int32_t i, float f,
                                std::u16string_view s) {
    auto it = map_.find(key);
    if (it != map_.end() && sameValue(it->second, kind, i, f, s)) return;
    markPending(key, it == map_.end() ? nullptr : &it->second);
    if (it == map_.end())
        it = map_.emplace(std::string(key), Entry{std::string(key), Kind::Int, 0, 0, {}}).first;
    assign(it->second, kind, i, f, s);
}

// --- opening

// Judges the file through a read-only connection that takes no locks and creates nothing beside
// it. A store whose schema still sits in its write-ahead log reads as empty here, which is
// enough: attach() reads it properly.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::probe(Layout& layout) {
    layout = Layout::missing;
    if (!pathExists(path_)) return {Verdict::usable, {}};
    layout = Layout::empty;
    if (sizeOf(path_) == 0) return {Verdict::usable, {}};
    layout = Layout::foreign;
    if (!hasDatabaseHeader(path_)) return {Verdict::usable, "it is not an SQLite database"};
    Outcome outcome =
        connect(fileUri(path_, "mode=ro&immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    Statement st;
    if (outcome.verdict == Verdict::usable) {
        int rc =
            prepare("SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM "
                    "sqlite_master),"
                    " (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs')",
                    st);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) outcome = failure(rc);
    }
    if (outcome.verdict != Verdict::usable) {
        layout = Layout::unreadable;
        st.reset();
        detach();
        return outcome;
    }
    int version = sqlite3_column_int(st.get(), 0);
    int objects = sqlite3_column_int(st.get(), 1);
    bool prefsTable = sqlite3_column_int(st.get(), 2) == 1;
    st.reset();
    detach();
    if (version == 0 && objects == 0)
        layout = Layout::empty;
    else if (knownVersion(version) && prefsTable)
        layout = Layout::ours;
    else if (prefsTable && version > kSchemaVersion)
        return {Verdict::usable, "it was saved by a newer version"};
    else
        return {Verdict::usable, "it holds other data than saved preferences"};
    return {Verdict::usable, {}};
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::attach(bool loadEntries) {
    detach();
    Outcome outcome = connect(path_, SQLITE_OPEN_READWRITE);
    if (outcome.verdict == Verdict::usable && sqlite3_db_readonly(db_.get(), "main") == 1)
        outcome = {Verdict::unavailable, "the file is read-only"};
    using Step = Outcome (SqlitePreferenceStore::*)();
    for (Step step : {&SqlitePreferenceStore::checkLayout, &SqlitePreferenceStore::configure,
                      &SqlitePreferenceStore::createSchemaIfEmpty, &SqlitePreferenceStore::load,
                      &SqlitePreferenceStore::prepareStatements}) {
        if (outcome.verdict != Verdict::usable) break;
        if (step == &SqlitePreferenceStore::load && !loadEntries) continue;
        bool ours = outcome.ours;
        outcome = (this->*step)();
        outcome.ours = outcome.ours || ours;
    }
    if (outcome.verdict != Verdict::usable) {
        detach();
        return outcome;
    }
    sqlite3_busy_timeout(db_.get(), 0); // commits never wait: see commit()
    writable_ = true;
    return outcome;
}

// The write-ahead log holds the last commits when the game was killed; without one, every
// commit is in the file itself and it can be read as it lies, with no lock or companion file.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::attachForReading() {
    detach();
    const char* parameters = sizeOf(path_ + "-wal") > 0 ? "mode=ro" : "mode=ro&immutable=1";
    Outcome outcome = connect(fileUri(path_, parameters), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (outcome.verdict == Verdict::usable) outcome = checkLayout();
    if (outcome.verdict == Verdict::usable) {
        bool ours = outcome.ours;
        outcome = load();
        outcome.ours = ours;
    }
    detach();
    return outcome;
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::connect(const std::string& target,
                                                              int flags) {
    sqlite3* raw = nullptr;
    // One thread uses a connection (the store is not shared between threads; the checkpoint
    // thread has its own), so SQLite's own locking of each call is not needed.
    int rc = sqlite3_open_v2(target.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw); // a handle comes back even when opening fails, and must be closed
    if (rc != SQLITE_OK) return failure(rc);
    // Start-up may wait a moment for another program's short commit; commits never do.
    sqlite3_busy_timeout(raw, kOpenWaitMs);
    return {Verdict::usable, {}};
}

// Accepts our own layout or an empty database (a new file); anything else is not ours. The
// quick check reads every page, so a damaged file is found now rather than at some later read.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::checkLayout() {
    Statement st;
    int rc = prepare("SELECT (SELECT user_version FROM pragma_user_version),"
                     " (SELECT count(*) FROM sqlite_master)",
                     st);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failure(rc);
    int version = sqlite3_column_int(st.get(), 0);
    int objects = sqlite3_column_int(st.get(), 1);
    bool empty = version == 0 && objects == 0;
    if (!empty) {
        Statement columns;
        if (!knownVersion(version) || prepare(kSelectAll, columns) != SQLITE_OK)
            return {Verdict::broken, "it holds other data than saved preferences"};
        schemaVersion_ = version;
    }
    rc = prepare("PRAGMA quick_check", st);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    Outcome outcome{Verdict::usable, {}};
    if (rc != SQLITE_ROW) {
        outcome = failure(rc);
    } else {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0)
            outcome = {Verdict::broken, "it is damaged"};
    }
    outcome.ours = !empty;
    return outcome;
}

// WAL: a commit appends to the log in one step and readers never block it. synchronous=NORMAL
// in WAL mode is durable against a crash or kill of the process, which is what a frame's
// commit needs; only a power loss can drop the last commits, and never half of one.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::configure() {
    int rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    // Checkpoints run on their own thread, outside the frames (this hook replaces SQLite's own
    // checkpoint after the commit that fills the log). Without a thread-safe SQLite library, the
    // commit checkpoints as SQLite does by default.
    if (sqlite3_threadsafe() != 0)
        sqlite3_wal_hook(db_.get(), &SqlitePreferenceStore::walCommitted, this);
    return {Verdict::usable, {}};
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::createSchemaIfEmpty() {
    Statement st;
    int rc = prepare("SELECT count(*) FROM sqlite_master", st);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return failure(rc);
    if (sqlite3_column_int(st.get(), 0) != 0) {
        if (schemaVersion_ == kSchemaVersion) return {Verdict::usable, {}};
        // Format 1: its rows read as they are; strings written from now on may be TEXT.
        rc = sqlite3_exec(db_.get(),
                          ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str(),
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
        schemaVersion_ = kSchemaVersion;
        return {Verdict::usable, {}};
    }
    rc = sqlite3_exec(db_.get(), createSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        schemaVersion_ = kSchemaVersion;
        return {Verdict::usable, {}};
    }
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
    // An update in place: a row of the same size is rewritten where it is, and only the pages
    // whose bytes changed go to the log (a replace deletes the row and inserts it again).
    need("INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) ON "
         "CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
         "fval = excluded.fval, sval = excluded.sval",
         upsert_);
    need("DELETE FROM prefs WHERE key = ?1", erase_);
    need("DELETE FROM prefs", eraseAll_);
    return rc == SQLITE_OK ? Outcome{Verdict::usable, {}} : failure(rc);
}

// Only a file whose content SQLite finds damaged, or that is no database, is broken. Anything
// else (a lock, a read-only file or folder, a full disk, an I/O error) may be fine a moment
// later, and a save is never moved aside for it.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::failure(int rc) {
    std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return {Verdict::broken, reason};
    default:
        return {Verdict::unavailable, reason};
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
    // The checkpoint connection goes first: the last connection to close checkpoints the log.
    checkpointer_.reset();
    for (Statement* st : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_})
        st->reset();
    db_.reset();
    writable_ = false;
}

int SqlitePreferenceStore::walCommitted(void* store, sqlite3* db, const char*, int pages) {
    auto* self = static_cast<SqlitePreferenceStore*>(store);
    if (pages < self->logPages_) self->checkpointAsked_ = 0; // the log started over
    self->logPages_ = pages;
    if (!self->writable_) return SQLITE_OK;
    // Asked once for each kCheckpointPages the log grows: a checkpoint writes and syncs the
    // file, and the log starts over only once every page in it was copied, so asking again at
    // every commit would sync again and again while the thread catches up.
    if (pages >= self->checkpointAsked_ + kCheckpointPages) {
        if (!self->checkpointer_)
            self->checkpointer_ = std::make_unique<WalCheckpointer>(self->path_);
        self->checkpointer_->request();
        self->checkpointAsked_ = pages;
    }
    // Commits that follow each other without a pause (a simulation, a benchmark) can keep the
    // thread from ever copying the whole log; then this commit copies it, as SQLite would after
    // every commit that fills the log.
    if (pages >= kCheckpointPages * kCheckpointLag)
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void SqlitePreferenceStore::startUnsaved(const std::string& reason) {
    detach();
    problem_ = reason;
    retryAt_ = std::chrono::steady_clock::now() + retryInterval_;
}

} // namespace holdout::platform
