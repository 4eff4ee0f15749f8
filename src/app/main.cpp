// Entry point of the `holdout` command line: one subcommand per tool, GNU conventions
// (--help, --version, exit status 0 success, 1 failure, 2 usage error).
#include <CLI/CLI.hpp> // command-line parsing

#include <cstdio>
#include <iostream>

#include "app/CardsCommand.hpp"
#include "app/CheckCommand.hpp"
#include "app/CommandLine.hpp"
#include "app/PlayCommand.hpp"
#include "app/PrefsCommand.hpp"
#include "app/RunCommand.hpp"
#include "app/SimCommand.hpp"
#include "app/Subcommand.hpp"
#include "app/TermsCommand.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Holdout: a data-driven card-swipe decision game and its engine.\n"
                 "Lead your survivors through a reign, one card at a time.",
                 "holdout"};
    app.set_version_flag("--version", std::string("holdout ") + HOLDOUT_VERSION);
    app.require_subcommand(1);
    app.footer("Run 'holdout COMMAND --help' for the options of one command.");

    holdout::app::Subcommand root(app);
    holdout::app::PlayCommand play(root);
    holdout::app::RunCommand run(root);
    holdout::app::PrefsCommand prefs(root);
    holdout::app::CheckCommand check(root);
    holdout::app::SimCommand sim(root);
    holdout::app::TermsCommand terms(root);
    holdout::app::CardsCommand cards(root);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return holdout::app::CommandLine::usageError;
    }
    if (play.selected()) return play.execute();
    if (run.selected()) return run.execute();
    if (prefs.selected()) return prefs.execute();
    if (check.selected()) return check.execute();
    if (sim.selected()) return sim.execute();
    if (terms.selected()) return terms.execute();
    if (cards.selected()) return cards.execute();
    return holdout::app::CommandLine::usageError;
}
