// `holdout terms`: collects the translation terms of the first scene's components into
// "Dovel/TermList.txt" in the application data folder and prints the status text. With
// `--diff` it lists instead the terms the content uses that the sheet lacks (no row, or no text
// in a language) and the sheet's rows no content uses; `--merge` appends the missing rows to
// the sheet in the content's order, leaving what the sheet holds as it is.
#pragma once

#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class TermsCommand {
public:
    explicit TermsCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    int exportList();
    int compareSheet();

    Subcommand command_;
    std::string content_, data_;
    bool diff_ = false, merge_ = false;
};

} // namespace holdout::app
