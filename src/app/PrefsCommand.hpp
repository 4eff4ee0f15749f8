// `holdout prefs`: inspect and edit a preference store, plain or through the secure layer.
#pragma once

#include <CLI/CLI.hpp> // command-line parsing

#include <string>

namespace holdout::app {

class PrefsCommand {
public:
    explicit PrefsCommand(CLI::App& app);
    bool selected() const { return command_->parsed(); }
    int execute();

private:
    CLI::App* command_;
    CLI::App *list_, *get_, *set_, *delete_, *clear_;
    std::string content_, prefs_, key_, value_, type_ = "string";
    bool secure_ = false;
};

} // namespace holdout::app
