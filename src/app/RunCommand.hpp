// `holdout run`: the game's scenes headless, with a fixed frame time, an optional script and a
// JSON-lines transcript.
#pragma once

#include <cstdint>
#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class RunCommand {
public:
    explicit RunCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    Subcommand command_;
    std::string content_, prefs_ = ":memory:", script_, transcript_, screen_ = "540x960", lang_, scene_,
        storeDigests_;
    std::uint64_t seed_ = 1;
    int frames_ = -1;
    float dt_ = 1.0f / 60.0f;
    bool quiet_ = false, explain_ = false, intro_ = false, menu_ = false;
};

} // namespace holdout::app
