// `holdout terms`: collects the translation terms of the first scene's components into
// "Dovel/TermList.txt" in the application data folder and prints the status text.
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
    Subcommand command_;
    std::string content_, data_;
};

} // namespace holdout::app
