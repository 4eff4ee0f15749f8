// Transcript lines from the log and the World's trace.
#include "frontends/headless/Transcript.hpp"

#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"

namespace holdout::headless {

void Transcript::attach(platform::World& world) {
    // Dropping the old subscriptions first keeps a repeated attach from recording everything
    // twice.
    detach();
    if (!out_) return;
    world_ = &world;
    logSink_ = world.log().subscribe([this](const platform::LogEntry& e) {
        platform::Json line = platform::Json::object();
        line["frame"] = world_ ? world_->frame() : 0;
        line["type"] = "log";
        line["level"] = std::string(platform::logLevelName(e.level));
        line["text"] = e.text;
        write(std::move(line));
    });
    traceSink_ = world.subscribeTrace([this](const platform::Json& event) { write(event); });
}

void Transcript::detach() {
    // world_ doubles as the attached flag, so repeated calls do nothing; the World must outlive
    // the attachment, since both unsubscriptions go through it.
    if (!world_) return;
    world_->log().unsubscribe(logSink_);
    world_->unsubscribeTrace(traceSink_);
    world_ = nullptr;
}

void Transcript::write(platform::Json line) {
    if (!out_) return;
    // An event that brings its own frame keeps it; a line written while detached gets frame 0.
    if (!line.contains("frame")) {
        platform::Json ordered = platform::Json::object();
        ordered["frame"] = world_ ? world_->frame() : 0;
        for (auto it = line.begin(); it != line.end(); ++it) ordered[it.key()] = it.value();
        line = std::move(ordered);
    }
    *out_ << platform::compactJson(line) << '\n';
    // Flushing per line keeps what was written readable if the run then crashes.
    out_->flush();
}

} // namespace holdout::headless
