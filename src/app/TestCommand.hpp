// `holdout test DIR`: runs every test plan kept with a game's content (DIR/tests/*.txt, in name
// order), each headless in a fresh World over a store in memory, seed 1 unless the plan's first
// line sets one; one line a plan (ok, or FAILED with its failures) and a summary. Exit status 0
// when every plan passed, 1 when one failed, 2 when there is no such folder or no plan.
#pragma once

#include <string>

#include "app/Subcommand.hpp"

namespace holdout::app {

class TestCommand {
public:
    explicit TestCommand(Subcommand& app);
    bool selected() const { return command_.parsed(); }
    int execute();

private:
    Subcommand command_;
    std::string dir_;
};

} // namespace holdout::app
