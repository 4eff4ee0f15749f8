// The transcript of a headless run: one JSON object a line with the frame number and a type —
// every log line ("log", with level and text), every traced game event (value changes, game
// state changes, scene loads, ...), inspections and markers. Format documented in
// docs/transcript.md.
#pragma once

#include <ostream>

#include "platform/data/Json.hpp"

namespace holdout::platform {
class World;
}

namespace holdout::headless {

class Transcript {
public:
    explicit Transcript(std::ostream* out) : out_(out) {}
    ~Transcript() { detach(); }
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Records the World's log lines and traced events until detach().
    void attach(platform::World& world);
    void detach();

    // Writes one line; "frame" is filled in from the attached World when missing.
    void write(platform::Json line);
    bool enabled() const { return out_ != nullptr; }
    bool writesTo(const std::ostream& out) const { return out_ == &out; }

private:
    std::ostream* out_;
    platform::World* world_ = nullptr;
    int logSink_ = 0, traceSink_ = 0;
};

} // namespace holdout::headless
