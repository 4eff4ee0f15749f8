// The engine's log: info, warning and error lines with the exact texts the game writes.
// Each World owns one Log; the free functions in holdout::log write to the Log of the World
// running on this thread (or a process default). Lines go to the console (spdlog, stderr),
// to subscribed sinks (transcripts) and to an in-memory capture that tests read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::platform {

enum class LogLevel { info = 0, warning = 1, error = 2 };

std::string_view logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    Log();

    // --- writing
    void write(LogLevel level, std::string_view text);

    // --- console output (on by default; off for simulation threads and quiet tests)
    void setConsole(bool enabled) { console_ = enabled; }
    bool console() const { return console_; }
    // The least level written to the console (errors only for a quiet run).
    void setConsoleLevel(LogLevel level) { consoleLevel_ = level; }
    LogLevel consoleLevel() const { return consoleLevel_; }

    // --- sinks (transcripts); safe to add or remove while a line is delivered
    int subscribe(Sink sink);
    void unsubscribe(int id);

    // --- capture, read by tests and by the command line's exit status
    const std::vector<LogEntry>& entries() const { return entries_; }
    void setCaptureLimit(std::size_t limit) { captureLimit_ = limit; }
    void clear();
    std::size_t count(LogLevel level) const { return counts_[static_cast<int>(level)]; }
    bool contains(std::string_view text) const;
    std::size_t countOf(std::string_view text) const;

    // --- the Log of the World running on this thread
    static Log& current();
    static void setCurrent(Log* log);

private:
    struct SinkSlot {
        int id;
        Sink sink;
    };
    std::vector<LogEntry> entries_;
    std::vector<SinkSlot> sinks_;
    std::size_t counts_[3] = {0, 0, 0};
    std::size_t captureLimit_ = 100000;
    int nextSinkId_ = 1;
    bool console_ = true;
    LogLevel consoleLevel_ = LogLevel::info;
};

} // namespace holdout::platform

namespace holdout::log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
} // namespace holdout::log
