// `holdout cards`: the six main texts of every card as table columns, out to CSV and back in.
// Parses the options and prints what the card-text tool (tools/CardTextColumns) reports.
#pragma once

#include <CLI/CLI.hpp> // command-line parsing

#include <string>

namespace holdout::app {

class CardsCommand {
public:
    explicit CardsCommand(CLI::App& app);
    bool selected() const { return command_->parsed(); }
    int execute();

private:
    int exportTexts();
    int importTexts();

    CLI::App *command_, *export_, *import_;
    std::string content_, output_, input_;
};

} // namespace holdout::app
