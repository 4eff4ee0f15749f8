// `holdout prefs`: inspect and edit a preference store, plain or through the secure layer.
#pragma once

#include <CLI/CLI.hpp> // command-line parsing

#include <string>

#include "platform/prefs/PreferenceStore.hpp"

namespace holdout::app {

class PrefsCommand {
public:
    explicit PrefsCommand(CLI::App& app);
    bool selected() const { return command_->parsed(); }
    int execute();

private:
    // Whether the store holds a save in good order: every scrambled pair the game is known to
    // use verifies; prints the entry and pair counts and the store's content digest.
    static int check(const platform::PreferenceStore& prefs);
    CLI::App* command_;
    CLI::App *list_, *get_, *set_, *delete_, *clear_, *check_;
    std::string content_, prefs_, key_, value_, type_ = "string";
    bool secure_ = false;
};

} // namespace holdout::app
