// Copies the SQLite store's write-ahead log back into the database file on a thread of its own,
// so no frame's commit waits for it (a checkpoint writes and syncs the whole file). It uses its
// own connection and only passive checkpoints, which never block the game's writes; a
// checkpoint that cannot run now (another program reading) is tried at the next request.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace holdout::platform {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::string path) : path_(std::move(path)) {}
    // Waits for a running checkpoint, then closes the connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon; returns at once. The thread starts with the first request.
    void request();
    // Checkpoints completed so far (tests).
    int completed() const;

private:
    void run();
    void checkpoint();

    std::string path_;
    sqlite3* db_ = nullptr; // the thread's connection, opened on its first checkpoint
    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread thread_;
};

} // namespace holdout::platform
