// `holdout terms`: collects the translation terms of the first scene's components into
// "Dovel/TermList.txt" in the application data folder and prints the status text.
#pragma once

#include <CLI/CLI.hpp> // command-line parsing

#include <string>

namespace holdout::app {

class TermsCommand {
public:
    explicit TermsCommand(CLI::App& app);
    bool selected() const { return command_->parsed(); }
    int execute();

private:
    CLI::App* command_;
    std::string content_, data_;
};

} // namespace holdout::app
