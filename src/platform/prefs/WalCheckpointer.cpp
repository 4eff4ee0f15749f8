// The checkpoint thread: waits for a request, runs a passive checkpoint on its own connection.
#include "platform/prefs/WalCheckpointer.hpp"

#include <sqlite3.h>

namespace holdout::platform {

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

void WalCheckpointer::request() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        requested_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

int WalCheckpointer::completed() const {
    std::lock_guard<std::mutex> guard(lock_);
    return completed_;
}

void WalCheckpointer::run() {
    std::unique_lock<std::mutex> guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return requested_ || stopping_; });
        if (stopping_) return;
        requested_ = false;
        guard.unlock();
        checkpoint();
        guard.lock();
    }
}

void WalCheckpointer::checkpoint() {
    // An existing file only: a save moved or removed meanwhile is not created again here.
    if (!db_ && sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    // A connection learns that the file is in WAL mode when it first reads it; until then a
    // checkpoint does nothing.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return;
    int logFrames = 0, copied = 0;
    int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    if (rc == SQLITE_OK && logFrames >= 0 && copied == logFrames) {
        std::lock_guard<std::mutex> guard(lock_);
        ++completed_;
    }
}

} // namespace holdout::platform
