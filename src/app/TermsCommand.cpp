// Term list export through the scene's TranslationManager.
#include "app/TermsCommand.hpp"

#include <iostream>

#include "app/CommandLine.hpp"
#include "platform/world/World.hpp"
#include "records/TranslationManager.hpp"

namespace holdout::app {

TermsCommand::TermsCommand(Subcommand& app)
    : command_(app.subcommand("terms",
                              "Write the list of translation terms (Dovel/TermList.txt) and print its status.")) {
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
    command_.option("--data", data_, "Application data folder (default: the game's folder under $XDG_DATA_HOME)");
}

int TermsCommand::execute() {
    platform::WorldOptions options;
    options.contentDir = content_.empty() ? CommandLine::defaultContentDir() : content_;
    options.dataDir = data_; // empty: the game's data folder, where the game itself writes the list
    platform::World world(std::move(options));
    platform::World::Scope scope(world);
    if (!world.loadScene(world.project().firstScene)) return CommandLine::failure;
    world.step(1.0f / 60.0f); // translatable components register before their first frame
    TranslationManager* manager = TranslationManager::instance();
    if (!manager) {
        std::cerr << "holdout terms: the first scene has no TranslationManager\n";
        return CommandLine::failure;
    }
    std::string before = manager->saveState;
    manager->generateTermList();
    std::cout << manager->saveState << "\n";
    return manager->saveState == before ? CommandLine::failure : CommandLine::success;
}

} // namespace holdout::app
