// Game start-up shared by the headless runner and the window.
#include "frontends/headless/GameBoot.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/prefs/PreferenceStorePath.hpp"

namespace holdout::headless {

std::unique_ptr<platform::World> GameBoot::createWorld(const Settings& settings,
                                                       std::unique_ptr<platform::PreferenceStore> store,
                                                       std::string& error) {
    if (!store) {
        // The project settings name the game id, which names the default store file.
        platform::AssetDatabase probe(settings.contentDir);
        probe.loadProject();
        std::string notice;
        store = platform::PreferenceStorePath::openFromOption(settings.prefs, probe.project().gameId, &notice);
        if (!store) {
            error = notice.empty() ? "the preference store could not be opened" : notice;
            return nullptr;
        }
    }
    platform::WorldOptions wo;
    wo.contentDir = settings.contentDir;
    wo.prefs = std::move(store);
    wo.seed = settings.seed;
    wo.consoleLog = settings.consoleLog;
    wo.language = settings.language;
    return std::make_unique<platform::World>(std::move(wo));
}

bool GameBoot::loadFirstScene(platform::World& world, const std::string& scene, std::string& error) {
    const std::string& first = scene.empty() ? world.project().firstScene : scene;
    if (first.empty()) {
        error = world.assets().resolve("project.json") + ": /firstScene: expected a scene name";
        return false;
    }
    if (!world.loadScene(first)) {
        error = "the first scene '" + first + "' could not be loaded";
        return false;
    }
    return true;
}

std::unique_ptr<platform::PreferenceStore> GameBoot::storeKeptOverRestart(platform::World& world,
                                                                         const std::string& prefsOption) {
    return prefsOption == ":memory:" ? world.releasePrefs() : nullptr;
}

} // namespace holdout::headless
