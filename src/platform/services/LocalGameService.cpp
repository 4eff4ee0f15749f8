// The local service's SQLite tables (scores: one row per accepted report; unlocks: one row per
// achievement, the highest progress kept), its delayed answers and its screens. Statements are
// prepared with bound parameters: identifiers come from designer data.
#include "platform/services/LocalGameService.hpp"

#include <sqlite3.h>

namespace holdout::platform {

namespace {
// Requests do not act when they are called. signIn, reportScore and reportProgress queue a closure
// through later, and pump counts it down and runs it, so the sign-in state and the database are
// consulted at delivery. The constructor settles which database is used, the named file or one in
// memory. With neither, db_ stays null: store then reports failure and the two queries return
// empty lists.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, score INTEGER NOT NULL,"
    " reported TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
    "CREATE TABLE IF NOT EXISTS unlocks (achievement TEXT PRIMARY KEY, percent REAL NOT NULL,"
    " reported TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);";
} // namespace

LocalGameService::LocalGameService(const std::string& file, Settings settings) : settings_(std::move(settings)) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK || sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message is built before the close, because sqlite3_errmsg reads it from the handle.
        problem_ = "the game service's file '" + file + "' cannot be used (" + (db_ ? sqlite3_errmsg(db_) : "no memory") +
                   "); its records are kept for this run only";
        sqlite3_close(db_);
        db_ = nullptr;
        // A memory database starts empty, so the tables have to be created again here.
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK || sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    if (db_) sqlite3_busy_timeout(db_, 2000);
}

// Answers still queued are dropped and their callbacks never run.
LocalGameService::~LocalGameService() { sqlite3_close(db_); }

void LocalGameService::later(std::function<void()> answer) {
    // With answerFrames 3 the third pump after the request delivers. A count of 0 or less is
    // delivered by the next pump, just as 1 is.
    pending_.push_back({settings_.answerFrames, std::move(answer)});
}

void LocalGameService::pump() {
    // Answers may ask again; those wait for a later frame.
    std::size_t due = pending_.size();
    // The index moves only past entries still waiting, since an erase brings the next one to the
    // same place. With A and B due and A's answer queueing C, due goes from 2 to 1 to 0 and C is
    // not counted down in this call.
    for (std::size_t i = 0; i < due && !pending_.empty();) {
        if (--pending_[i].frames > 0) {
            ++i;
            continue;
        }
        // The entry leaves the queue before it runs, because the answer may itself add to
        // pending_.
        auto answer = std::move(pending_[i].answer);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        --due;
        answer();
    }
}

void LocalGameService::signIn(Done done) {
    later([this, done] {
        signedIn_ = settings_.signInSucceeds;
        if (done) done(signedIn_);
    });
}

bool LocalGameService::store(const char* sql, std::string_view text, double number) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    // The length is passed because a string_view need not end in a null byte; SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, number);
    // SQLITE_DONE is the success code of a statement that returns no rows.
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

void LocalGameService::reportScore(std::int64_t score, std::string_view leaderboard, Done done) {
    // The name is copied because the caller's view may be gone some frames later. A signIn
    // requested just before in the same frame is answered first, so this report already sees its
    // result.
    later([this, done, score, board = std::string(leaderboard)] {
        const bool ok = signedIn_ && !settings_.reportsFail &&
                        store("INSERT INTO scores (leaderboard, score) VALUES (?1, CAST(?2 AS INTEGER))", board,
                              static_cast<double>(score));
        if (done) done(ok);
    });
}

void LocalGameService::reportProgress(std::string_view achievement, double percent, Done done) {
    later([this, done, percent, id = std::string(achievement)] {
        // The upsert keeps the higher value: 40 followed by 25 stays 40. It leaves `reported`
        // alone, so that column keeps the time of the first report.
        const bool ok = signedIn_ && !settings_.reportsFail &&
                        store("INSERT INTO unlocks (achievement, percent) VALUES (?1, ?2) ON CONFLICT(achievement)"
                              " DO UPDATE SET percent = max(percent, excluded.percent)",
                              id, percent);
        if (done) done(ok);
    });
}

void LocalGameService::showScreen(Screen screen) {
    if (shower_) shower_(screen);
}

// Equal scores come in rowid order, the earlier row first. SQLite takes a negative limit as no
// limit.
std::vector<LocalGameService::Score> LocalGameService::bestScores(std::string_view leaderboard, int limit) const {
    std::vector<Score> out;
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT leaderboard, score FROM scores WHERE leaderboard = ?1"
                                        " ORDER BY score DESC, rowid LIMIT ?2",
                                   -1, &st, nullptr) != SQLITE_OK)
        return out;
    sqlite3_bind_text(st, 1, leaderboard.data(), static_cast<int>(leaderboard.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1)});
    sqlite3_finalize(st);
    return out;
}

// CURRENT_TIMESTAMP counts whole seconds, so achievements first reported within the same second
// are ordered by name. Partial progress is listed too.
std::vector<LocalGameService::Unlock> LocalGameService::unlocks() const {
    std::vector<Unlock> out;
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT achievement, percent FROM unlocks ORDER BY reported, achievement", -1,
                                   &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_double(st, 1)});
    sqlite3_finalize(st);
    return out;
}

} // namespace holdout::platform
