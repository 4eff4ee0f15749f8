// Content check: every scene in its own World (memory store), the project's first scene first;
// every template built as a prototype in that scene's World and every item and quest asset read
// there (references to assets that do not exist are errors where they are written), then the
// diagnostics of the deck and the values, the scene's wiring (WiringCheck), its achievements
// (AchievementCheck: stage targets, achievements nothing raises), its progression
// (ProgressionCheck: cost lists, score tables without a group), its value rules (ValueRuleCheck,
// over the templates' components too beside the first scene) and its recruits and map goals
// (RecruitMapCheck); beside the first scene, the project's scene names, the folder itself, the
// story state (placeholders of the term sheet, game dictionary keys read but never written), the
// quests (conditions that can never hold, titles and keys that clash) and the term sheet against
// the content's terms. The Worlds log quietly; the CheckReport prints each finding once at the
// end.
#include "app/CheckCommand.hpp"

#include <algorithm>
#include <iostream>
#include <optional>

#include "app/CommandLine.hpp"
#include "flow/CardStack.hpp"
#include "flow/DovelCardStyleList.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/world/World.hpp"
#include "records/HistoryEvent.hpp"
#include "records/InventoryItem.hpp"
#include "records/QuestDefinition.hpp"
#include "records/TranslationManager.hpp"
#include "rules/valueManager.hpp"
#include "tools/AchievementCheck.hpp"
#include "tools/CardStyleCheck.hpp"
#include "tools/CheckReport.hpp"
#include "tools/ProgressionCheck.hpp"
#include "tools/QuestCheck.hpp"
#include "tools/RecruitMapCheck.hpp"
#include "tools/StoryStateCheck.hpp"
#include "tools/TermSheetCheck.hpp"
#include "tools/ValueRuleCheck.hpp"
#include "tools/WiringCheck.hpp"

namespace holdout::app {

CheckCommand::CheckCommand(Subcommand& app)
    : command_(app.subcommand("check", "Check a content folder: load every scene and template, run the diagnostics.")) {
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
    command_.flag("--json", json_, "Print the findings as one JSON document on standard output");
    command_.flag("--verbose", verbose_,
                  "List every finding, also the usual warnings and info lines");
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

// The limits of the value scripts of the scene that has just started.
tools::QuestCheck::ValueLimits CheckCommand::sceneValueLimits() {
    const valueManager* values = valueManager::instance();
    return [values](valueDefinitions::values v) -> std::optional<tools::QuestCheck::Limits> {
        const ValueScript* script = values ? values->getFirstFittingValue(v) : nullptr;
        if (!script) return std::nullopt;
        return tools::QuestCheck::Limits{script->limits.min, script->limits.max};
    };
}

// The quests judged by the value limits of the first scene, which has just started.
void CheckCommand::checkQuests(platform::World& world) {
    const auto& catalog = platform::AssetCatalog<QuestDefinition>::of(world);
    std::vector<const QuestDefinition*> quests(catalog.all().begin(), catalog.all().end());
    tools::QuestCheck check(
        std::move(quests), sceneValueLimits(),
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

void CheckCommand::checkCardStyles(platform::World& world) {
    const auto& catalog = platform::AssetCatalog<DovelCardStyleList>::of(world);
    tools::CardStyleCheck check(
        std::vector<const DovelCardStyleList*>(catalog.all().begin(), catalog.all().end()),
        [&world](const DovelCardStyleList& list) {
            return world.assets().resolve(platform::AssetCatalog<DovelCardStyleList>::fileOf(list.assetName));
        },
        [](platform::LogLevel, const std::string& text) { log::warning(text); });
    check.run();
}

int CheckCommand::execute() {
    std::string content = content_.empty() ? CommandLine::defaultContentDir() : content_;
    std::size_t errors = 0; // as logged, before repeats are dropped
    auto tally = [&](platform::World& w) { errors += w.log().count(platform::LogLevel::error); };

    // The findings are printed at the end, each once; nothing goes to the console before.
    platform::Log& outside = platform::Log::current();
    const bool outsideConsole = outside.console();
    outside.setConsole(false);
    outside.clear();
    platform::AssetDatabase assets(content);
    assets.loadProject();
    tools::CheckReport report(assets);
    report.add(outside.entries());
    outside.setConsole(outsideConsole);
    std::vector<std::string> scenes = assets.sceneNames();
    // The project's first scene is the game's: templates, quests and terms are checked beside it,
    // whatever the other scenes (a credits roll) are called.
    if (auto game = std::find(scenes.begin(), scenes.end(), assets.project().firstScene); game != scenes.end())
        std::rotate(scenes.begin(), game, game + 1);
    if (!assets.projectLoaded()) ++errors; // already reported by loadProject
    if (scenes.empty()) {
        const std::string text = assets.resolve("scenes") + ": no scene files";
        if (json_) { // the document CI reads, with what it must know
            report.add({platform::LogLevel::error, text});
            report.finish();
            report.printJson(std::cout, verbose_, 0, assets.templateNames().size());
        } else {
            report.finish(); // the project file's problems, read quietly above
            report.printText(std::cerr, verbose_);
            std::cerr << "holdout check: " << text << "\n";
        }
        return CommandLine::failure;
    }
    bool templatesChecked = false;
    for (const std::string& scene : scenes) {
        platform::WorldOptions options;
        options.contentDir = content;
        options.consoleLog = false;
        platform::World world(std::move(options));
        platform::World::Scope scope(world);
        const bool first = &scene == &scenes.front();
        if (first) checkProject(world);
        log::info("check: scene '" + scene + "'");
        if (world.loadScene(scene)) {
            world.step(1.0f / 60.0f); // components start: values register, the deck loads
            if (auto* deck = CardStack::instance()) deck->testForDuplicateCards();
            if (auto* values = valueManager::instance()) values->testForDuplicatesAndMissingValues();
            tools::WiringCheck wiring(world, scene,
                                      [](platform::LogLevel level, const std::string& text) {
                                          if (level == platform::LogLevel::error)
                                              log::error(text);
                                          else
                                              log::warning(text);
                                      });
            wiring.checkScene();
            wiring.checkCards();
            tools::ProgressionCheck progression(
                wiring.sceneComponents(), [&wiring](const platform::Component& c) { return wiring.where(c); },
                [](platform::LogLevel, const std::string& text) { log::error(text); });
            progression.run();
            tools::RecruitMapCheck recruits(world, wiring,
                                            [](platform::LogLevel level, const std::string& text) {
                                                if (level == platform::LogLevel::error)
                                                    log::error(text);
                                                else
                                                    log::warning(text);
                                            });
            recruits.run();
            if (!templatesChecked) {
                // Templates may refer to this scene's objects, so they are built beside it.
                for (const std::string& name : world.assets().templateNames()) world.prototype(name);
                // Item and history assets are read with the first reference to one; a game that
                // refers to none still has them checked.
                platform::AssetCatalog<InventoryItem>::of(world);
                platform::AssetCatalog<QuestDefinition>::of(world);
                platform::AssetCatalog<HistoryEvent>::of(world);
                platform::AssetCatalog<DovelCardStyle>::of(world);
                templatesChecked = true;
            }
            // After the templates are built: cards raise achievements through the scene's handles.
            tools::AchievementCheck achievements(
                world, [&wiring](const platform::Component& c) { return wiring.where(c); },
                [](platform::LogLevel level, const std::string& text) {
                    if (level == platform::LogLevel::error)
                        log::error(text);
                    else
                        log::warning(text);
                });
            achievements.run();
        }
        if (world.activeScene()) {
            tools::ValueRuleCheck rules(world, scene, sceneValueLimits(),
                                        [](platform::LogLevel level, const std::string& text) {
                                            if (level == platform::LogLevel::error)
                                                log::error(text);
                                            else
                                                log::warning(text);
                                        });
            rules.checkScene();
            if (first) rules.checkTemplates();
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
            checkCardStyles(world); // also reads every style, so a broken one is reported
            if (auto* translation = TranslationManager::instance()) {
                tools::TermSheetCheck terms(
                    world.assets().resolve("lang/terms.csv"), world.localization(),
                    [](platform::LogLevel, const std::string& text) { log::warning(text); });
                terms.run(translation->collectTerms(),
                          tools::TermSheetCheck::contentStrings(content));
            }
        }
        tally(world);
        report.add(world.log().entries());
    }
    report.finish();
    const std::size_t templates = assets.templateNames().size();
    if (json_) {
        report.printJson(std::cout, verbose_, scenes.size(), templates);
    } else {
        report.printText(std::cerr, verbose_);
        std::cout << "check: " << scenes.size() << " scene(s), " << templates
                  << " template(s): " << report.errors() << " error(s), " << report.warnings()
                  << " warning(s)";
        if (report.usualWarnings() > 0 && !verbose_)
            std::cout << " (" << report.usualWarnings() << " usual warning(s) summarised)";
        std::cout << "\n";
    }
    // Every error counts, also one a World logged past its capture limit.
    return report.errors() > 0 || errors > 0 ? CommandLine::failure : CommandLine::success;
}

} // namespace holdout::app
