// `holdout new DIR`: writes a minimal playable game into a new or empty folder, from the
// new-game files kept beside the default content (content-new/): two values on meters, three
// cards one of which follows another, the table scene wired (deck, swipes, card parent, game
// over at the limits) and the term sheet. Never writes into a folder that holds anything.
#pragma once

#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class NewCommand {
public:
    explicit NewCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

    // The folder the new-game files are read from: $HOLDOUT_NEW_GAME, a content-new folder
    // beside the program (or in ../share/holdout), else the source tree's.
    static std::string templateDir();
    // The game id a folder name gives: lower case letters, digits and '-' ("My Game" -> "my-game").
    static std::string gameIdFor(const std::string& folderName);

private:
    Subcommand command_;
    std::string dir_;
    std::string title_;
};

} // namespace holdout::app
