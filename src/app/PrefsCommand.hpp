// `holdout prefs`: inspect and edit a preference store, plain or through the secure layer.
#pragma once

#include <string>

#include "app/Subcommand.hpp"
#include "platform/prefs/PreferenceStore.hpp"

namespace holdout::app {

class PrefsCommand {
public:
    explicit PrefsCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    // Whether the store holds a save in good order: every scrambled pair the game is known to
    // use verifies; prints the entry and pair counts and the store's content digest.
    static int check(const platform::PreferenceStore& prefs);
    Subcommand command_;
    Subcommand list_, get_, set_, delete_, clear_, check_;
    std::string content_, prefs_, key_, value_, type_ = "string";
    bool secure_ = false;
};

} // namespace holdout::app
