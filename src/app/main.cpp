// Entry point of the `holdout` command line: one subcommand per tool, GNU conventions
// (--help, --version, exit status 0 success, 1 failure, 2 usage error).
#include "app/CardsCommand.hpp"
#include "app/CheckCommand.hpp"
#include "app/CommandLine.hpp"
#include "app/NewCommand.hpp"
#include "app/PlayCommand.hpp"
#include "app/PrefsCommand.hpp"
#include "app/RunCommand.hpp"
#include "app/SimCommand.hpp"
#include "app/TermsCommand.hpp"
#include "frontends/headless/GameBoot.hpp"

using namespace holdout::app;

// Builds every subcommand on the root, parses the arguments once and runs the command that was
// selected. The command objects must exist before the parse, because their constructors declare
// the options it fills, and they must live until execute reads them. If the parse returns false,
// its status becomes the exit status and no command runs.
int main(int argc, char** argv) {
    CommandLine commandLine("holdout",
                            "Holdout: a data-driven card-swipe decision game and its engine.\n"
                            "Lead your survivors through a reign, one card at a time.");
    commandLine.version(std::string("holdout ") + HOLDOUT_VERSION);
    commandLine.footer("Run 'holdout COMMAND --help' for the options of one command.");

    Subcommand& root = commandLine.root();
    PlayCommand play(root);
    RunCommand run(root);
    PrefsCommand prefs(root);
    CheckCommand check(root);
    SimCommand sim(root);
    TermsCommand terms(root);
    CardsCommand cards(root);
    NewCommand newGame(root);

    if (int status; !commandLine.parse(argc, argv, status)) return status;
    // Comes after the parse, so arguments that end the program there never reach it.
    holdout::headless::GameBoot::startProgram();
    if (play.selected()) return play.execute();
    if (run.selected()) return run.execute();
    if (prefs.selected()) return prefs.execute();
    if (check.selected()) return check.execute();
    if (sim.selected()) return sim.execute();
    if (terms.selected()) return terms.execute();
    if (cards.selected()) return cards.execute();
    if (newGame.selected()) return newGame.execute();
    // Reached when the parse succeeded but none of the commands above was selected.
    return CommandLine::usageError;
}
