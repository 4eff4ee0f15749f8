// `holdout cards`: the six main texts of every card as table columns, out to CSV and back in.
// Parses the options and prints what the card-text tool (tools/CardTextColumns) reports.
#pragma once

#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class CardsCommand {
public:
    explicit CardsCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    int exportTexts();
    int importTexts();

    Subcommand command_, export_, import_;
    std::string content_, output_, input_;
};

} // namespace holdout::app
