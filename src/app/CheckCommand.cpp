// Content check: every scene in its own World (memory store), every template built as a
// prototype in the World of the first scene and every item and quest asset read there (references
// to assets that do not exist are errors where they are written), then the diagnostics of the
// deck and the values; beside the first scene, the project's scene names, the folder itself, the
// story state (placeholders of the term sheet, game dictionary keys read but never written) and
// the quests (conditions that can never hold, titles and keys that clash).
#include "app/CheckCommand.hpp"

#include <iostream>
#include <optional>

#include "app/CommandLine.hpp"
#include "flow/CardStack.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/world/World.hpp"
#include "records/HistoryEvent.hpp"
#include "records/InventoryItem.hpp"
#include "records/QuestDefinition.hpp"
#include "rules/valueManager.hpp"
#include "tools/QuestCheck.hpp"
#include "tools/StoryStateCheck.hpp"

namespace holdout::app {

CheckCommand::CheckCommand(Subcommand& app)
    : command_(app.subcommand("check", "Check a content folder: load every scene and template, run the diagnostics.")) {
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
}

// What the project settings name must exist: `run` and `play` start with the first scene.
void CheckCommand::checkProject(platform::World& world) {
    const std::string file = world.assets().resolve("project.json");
    const std::string& first = world.project().firstScene;
    if (first.empty()) log::error(file + ": /firstScene: expected a scene name");
    else if (!world.assets().fileExists("scenes/" + first + ".json"))
        log::error(file + ": /firstScene: no scene '" + first + "' (" + world.assets().resolve("scenes/" + first + ".json") +
                   " is not a scene file)");
}

// The quests judged by the value limits of the first scene, which has just started.
void CheckCommand::checkQuests(platform::World& world) {
    const auto& catalog = platform::AssetCatalog<QuestDefinition>::of(world);
    std::vector<const QuestDefinition*> quests(catalog.all().begin(), catalog.all().end());
    const valueManager* values = valueManager::instance();
    tools::QuestCheck check(
        std::move(quests),
        [values](valueDefinitions::values v) -> std::optional<tools::QuestCheck::Limits> {
            const ValueScript* script = values ? values->getFirstFittingValue(v) : nullptr;
            if (!script) return std::nullopt;
            return tools::QuestCheck::Limits{script->limits.min, script->limits.max};
        },
        [&world](const QuestDefinition& quest) {
            return world.assets().resolve(
                platform::AssetCatalog<QuestDefinition>::fileOf(quest.key()));
        },
        [](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::error)
                log::error(text);
            else
                log::warning(text);
        });
    check.run();
}

int CheckCommand::execute() {
    std::string content = content_.empty() ? CommandLine::defaultContentDir() : content_;
    std::size_t errors = 0, warnings = 0;
    auto tally = [&](platform::World& w) {
        errors += w.log().count(platform::LogLevel::error);
        warnings += w.log().count(platform::LogLevel::warning);
    };

    platform::AssetDatabase assets(content);
    assets.loadProject();
    std::vector<std::string> scenes = assets.sceneNames();
    if (!assets.projectLoaded()) ++errors; // already reported by loadProject
    if (scenes.empty()) {
        std::cerr << "holdout check: " << assets.resolve("scenes") << ": no scene files\n";
        return CommandLine::failure;
    }
    bool templatesChecked = false;
    for (const std::string& scene : scenes) {
        platform::WorldOptions options;
        options.contentDir = content;
        platform::World world(std::move(options));
        platform::World::Scope scope(world);
        const bool first = &scene == &scenes.front();
        if (first) checkProject(world);
        log::info("check: scene '" + scene + "'");
        if (world.loadScene(scene)) {
            world.step(1.0f / 60.0f); // components start: values register, the deck loads
            if (auto* deck = CardStack::instance()) deck->testForDuplicateCards();
            if (auto* values = valueManager::instance()) values->testForDuplicatesAndMissingValues();
            if (!templatesChecked) {
                // Templates may refer to this scene's objects, so they are built beside it.
                for (const std::string& name : world.assets().templateNames()) world.prototype(name);
                // Item and history assets are read with the first reference to one; a game that
                // refers to none still has them checked.
                platform::AssetCatalog<InventoryItem>::of(world);
                platform::AssetCatalog<QuestDefinition>::of(world);
                platform::AssetCatalog<HistoryEvent>::of(world);
                templatesChecked = true;
            }
        }
        // After the first scene, whose reads of assets (animations) have been reported already.
        if (first) {
            world.assets().reportFolderProblems();
            const auto& items = platform::AssetCatalog<InventoryItem>::of(world);
            tools::StoryStateCheck story(
                world.assets(), world.localization(),
                [](platform::LogLevel level, const std::string& text) {
                    if (level == platform::LogLevel::error)
                        log::error(text);
                    else
                        log::warning(text);
                },
                [&items](std::string_view key) { return items.find(key) != nullptr; });
            story.run();
            checkQuests(world);
        }
        tally(world);
    }
    std::cout << "check: " << scenes.size() << " scene(s), " << assets.templateNames().size() << " template(s): "
              << errors << " error(s), " << warnings << " warning(s)\n";
    return errors > 0 ? CommandLine::failure : CommandLine::success;
}

} // namespace holdout::app
