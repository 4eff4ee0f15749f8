// `holdout play`: the game in a desktop window, or a script run in the window that ends with a
// screenshot, optionally with a report of its frame cost. The window needs SDL and its image and
// font libraries, which the headless commands should not load: `holdout` checks the options and
// hands over (exec) to the window program beside it, which parses the same options with this
// class and opens the window. The process, its streams and its exit status stay the same.
#pragma once

#include <chrono>
#include <string>

#include "app/Subcommand.hpp"
#include "frontends/headless/Script.hpp"

namespace holdout::app {

class PlayCommand {
public:
    // The window program's file name; it sits beside `holdout`.
    static constexpr const char* windowProgram = "holdout-window";

    explicit PlayCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    // `holdout play`: checks the options, then hands over to the window program.
    int execute();

    // --- for the window program
    struct Settings {
        std::string contentDir, prefs, language, screenshot;
        int windowWidth = 0, windowHeight = 0;
        bool scripted = false;
        headless::Script script;
        bool stats = false, software = false, watch = false, mute = false;
        bool intro = false; // an interactive game, or a script run with --intro
        bool menu = false;  // an interactive game, or a script run with --menu
    };
    // The options checked (window size, script read); false after saying why on standard error,
    // with the exit status in `status`.
    bool prepare(Settings& settings, int& status) const;
    // When the program started: this process's start, or the time `holdout` passed on.
    static std::chrono::steady_clock::time_point startedAt();
    static void setStartedAt(std::chrono::steady_clock::time_point start);

private:
    int handOver() const;

    Subcommand command_;
    std::string content_, prefs_, lang_, window_ = "540x960", script_, screenshot_;
    bool stats_ = false, software_ = false, watch_ = false, mute_ = false, intro_ = false, menu_ = false;
};

} // namespace holdout::app
