// `holdout play`: the game in a desktop window, or a script run in the window that ends with a
// screenshot, optionally with a report of its frame cost. Without the window front end built
// in, or without a display, it says so.
#pragma once

#include <CLI/CLI.hpp> // command-line parsing

#include <string>

namespace holdout::app {

class PlayCommand {
public:
    explicit PlayCommand(CLI::App& app);
    bool selected() const { return command_->parsed(); }
    int execute();

private:
    CLI::App* command_;
    std::string content_, prefs_, lang_, window_ = "540x960", script_, screenshot_;
    bool stats_ = false, software_ = false;
};

} // namespace holdout::app
