// Shared pieces of the command-line programs: exit statuses, the default content folder, and
// the root command that parses a program's arguments (CLI11 underneath, seen only by
// CommandLine.cpp and Subcommand.cpp).
#pragma once

#include <memory>
#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class CommandLine {
public:
    static constexpr int success = 0;
    static constexpr int failure = 1;
    static constexpr int usageError = 2;

    // The bundled default game: $HOLDOUT_CONTENT, else next to the executable
    // (../share/holdout/content or ./content), else the source tree's content folder.
    static std::string defaultContentDir();

    // --- a program's command line
    CommandLine(const std::string& name, const std::string& description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The program's own options and its commands are declared on the root.
    Subcommand& root() { return root_; }
    void version(const std::string& text);
    void footer(const std::string& text);
    // Parses the arguments. False when the program is done: help or the version was printed
    // (`status` 0) or the usage error was told (`status` 2).
    bool parse(int argc, char** argv, int& status);

private:
    std::unique_ptr<CLI::App> app_;
    Subcommand root_;
};

} // namespace holdout::app
