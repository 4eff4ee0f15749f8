// Log implementation: capture, sinks and the spdlog console logger.
#include "platform/log/Log.hpp"

#include <algorithm>
#include <memory>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h> // stderr console sink
#include <spdlog/spdlog.h>

namespace holdout::platform {
namespace {

// Handles each line in a fixed order: count it, print it if the console is on, hand it to the
// sinks, then capture it. The free functions at the end find their Log through this per-thread
// pointer, so a thread writes to the Log set on it or else to its own fallback. The spdlog logger
// is shared by all Logs.
thread_local Log* currentLog = nullptr;

// Built on first use and exactly once, even with several threads logging, since spdlog throws when
// a logger name is registered twice.
spdlog::logger& consoleLogger() {
    static std::once_flag once;
    static std::shared_ptr<spdlog::logger> logger;
    std::call_once(once, [] {
        logger = spdlog::stderr_color_mt("holdout");
        logger->set_pattern("%^[%l]%$ %v");
        logger->set_level(spdlog::level::info);
    });
    return *logger;
}

} // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::info: return "info";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
    }
    return "info";
}

Log::Log() = default;

void Log::write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    // Counted before any filter, so count() includes lines the console skips or a full capture
    // drops.
    counts_[static_cast<int>(level)]++;
    if (console_ && level >= consoleLevel_) {
        auto& logger = consoleLogger();
        switch (level) {
        case LogLevel::info: logger.info("{}", entry.text); break;
        case LogLevel::warning: logger.warn("{}", entry.text); break;
        case LogLevel::error: logger.error("{}", entry.text); break;
        }
    }
    // Sinks may subscribe or unsubscribe while we deliver: walk a snapshot of the ids.
    if (!sinks_.empty()) {
        std::vector<int> ids;
        ids.reserve(sinks_.size());
        for (auto& slot : sinks_) ids.push_back(slot.id);
        for (int id : ids) {
            auto it = std::find_if(sinks_.begin(), sinks_.end(),
                                   [id](const SinkSlot& s) { return s.id == id; });
            if (it != sinks_.end()) {
                Sink sink = it->sink; // copy: the slot may go away during the call
                sink(entry);
            }
        }
    }
    // Must come last: the move empties entry, which the sinks still read. At the limit new lines
    // are dropped and the oldest stay.
    if (entries_.size() < captureLimit_) entries_.push_back(std::move(entry));
}

int Log::subscribe(Sink sink) {
    int id = nextSinkId_++;
    sinks_.push_back({id, std::move(sink)});
    return id;
}

void Log::unsubscribe(int id) {
    std::erase_if(sinks_, [id](const SinkSlot& s) { return s.id == id; });
}

// Sinks stay subscribed and keep their ids; only the captured lines and the counts reset.
void Log::clear() {
    entries_.clear();
    counts_[0] = counts_[1] = counts_[2] = 0;
}

bool Log::contains(std::string_view text) const { return countOf(text) > 0; }

std::size_t Log::countOf(std::string_view text) const {
    // Compares whole texts, not substrings, and sees only captured lines.
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

Log& Log::current() {
    if (currentLog) return *currentLog;
    static thread_local Log fallback;
    return fallback;
}

// Keeps the pointer without owning it, so the Log must outlive its use here; null brings back the
// thread's fallback.
void Log::setCurrent(Log* log) { currentLog = log; }

} // namespace holdout::platform

namespace holdout::log {
void info(std::string_view text) { platform::Log::current().write(platform::LogLevel::info, text); }
void warning(std::string_view text) {
    platform::Log::current().write(platform::LogLevel::warning, text);
}
void error(std::string_view text) {
    platform::Log::current().write(platform::LogLevel::error, text);
}
} // namespace holdout::log
