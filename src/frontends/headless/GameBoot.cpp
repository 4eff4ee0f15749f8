// Program and game start-up shared by the commands, the headless runner and the window.
#include "frontends/headless/GameBoot.hpp"

#include <algorithm>
#include <iostream>
#include <unordered_map>

#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PreferenceStorePath.hpp"
#include "platform/world/GameObject.hpp"
#include "records/LanguageSwitch.hpp"
#include "rules/valueDefinitions.hpp"
#include "scene/GameTypes.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout::headless {

void GameBoot::startProgram() {
    GameTypes::registerAll();
}

// Takes ownership of `store` when one is given and then never looks at settings.prefs. On failure
// the result is nullptr, with the reason in `error` and `notice` empty.
std::unique_ptr<platform::World> GameBoot::createWorld(const Settings& settings,
                                                       std::unique_ptr<platform::PreferenceStore> store,
                                                       std::string& error, std::string& notice) {
    notice.clear();
    if (!store) {
        // The project settings name the game id, which names the default store file.
        platform::AssetDatabase probe(settings.contentDir);
        // Only the project settings are read here, because the store has to be open before the
        // World that owns it can be built.
        probe.loadProject();
        store = platform::PreferenceStorePath::openFromOption(settings.prefs, probe.project().gameId, &notice);
        if (!store) {
            // Without a store, the opener's notice is the reason for the failure. It moves to
            // `error` and is cleared, so that the caller does not report the same text twice.
            error = notice.empty() ? "the preference store could not be opened" : notice;
            notice.clear();
            return nullptr;
        }
    }
    platform::WorldOptions wo;
    wo.contentDir = settings.contentDir;
    wo.prefs = std::move(store);
    wo.seed = settings.seed;
    wo.consoleLog = settings.consoleLog;
    wo.consoleLevel = settings.consoleLevel;
    wo.language = settings.language;
    auto world = std::make_unique<platform::World>(std::move(wo));
    // The player's choice of language from an earlier run, unless the command names one.
    if (settings.language.empty()) LanguageSwitch::applyStoredChoice(*world);
    return world;
}

bool GameBoot::loadFirstScene(platform::World& world, const std::string& scene, std::string& error) {
    const std::string& first = scene.empty() ? world.project().firstScene : scene;
    if (first.empty()) {
        // Reached only when neither the caller nor the project names a scene.
        error = world.assets().resolve("project.json") + ": /firstScene: expected a scene name";
        return false;
    }
    if (!world.loadScene(first)) {
        error = "the first scene '" + first + "' could not be loaded";
        return false;
    }
    return true;
}

namespace {

// Switches on an object the project names (its intro, its start menu) in the loaded scene.
void switchOnProjectObject(platform::World& world, const std::string& path, const char* field) {
    // An empty path means the project has no such object, which is not an error; a path that finds
    // nothing is logged below.
    if (path.empty()) return;
    if (platform::GameObject* object = world.find(path)) return object->setActive(true);
    world.log().write(platform::LogLevel::error, std::string("project.json: ") + field + " '" + path +
                                                     "' names no object of scene '" + world.activeSceneName() + "'");
}

} // namespace

// The object is looked up in the scene that is active now, so loadFirstScene has to succeed before
// this call or startMenu.
void GameBoot::startIntro(platform::World& world) { switchOnProjectObject(world, world.project().intro, "intro"); }

void GameBoot::startMenu(platform::World& world) { switchOnProjectObject(world, world.project().menu, "menu"); }

bool GameBoot::eraseStoreForRestart(platform::World& world) {
    platform::PreferenceStore& store = world.prefs();
    store.deleteAll();
    // Deleting alone is not enough: the result depends on the commit, and a failed one is told to
    // the player with the store's reason, if it gives one.
    if (store.commitBeforeQuit()) return true;
    std::string reason = store.saveProblem();
    tellAboutSave(world, platform::LogLevel::error,
                  "The progress could not be reset: " + store.description() + " could not be written" +
                      (reason.empty() ? "" : " (" + reason + ")") + ".");
    return false;
}

bool GameBoot::shutDown(platform::World& world) {
    // The shutdown must come before the dirty check, since it makes the last commit; whatever is
    // still unsaved afterwards is lost. The store is still reached through the World, so the World
    // must not be destroyed yet.
    world.shutdown();
    const platform::PreferenceStore& store = world.prefs();
    if (!store.dirty()) return true;
    std::string reason = store.saveProblem();
    tellAboutSave(world, platform::LogLevel::error,
                  "Progress since the last save is lost: it could not be written to " + store.description() +
                      (reason.empty() ? "" : " (" + reason + ")") + ". Not saved: " + describeUnsaved(store) + ".");
    return false;
}

void GameBoot::tellAboutSave(platform::World& world, platform::LogLevel level, const std::string& text) {
    // The log gets the text in every case. Standard error is added only when the console is off or
    // its level is above `level`, so the player does not see the message twice.
    world.log().write(level, text);
    // The player is told even where the console shows none of that level (a quiet run).
    if (!world.log().console() || level < world.log().consoleLevel())
        std::cerr << "holdout: " << text << "\n";
}

std::vector<std::string> GameBoot::knownSecureKeys() {
    std::vector<std::string> keys;
    // Relies on the values being numbered without gaps from 0 to count - 1. Each one adds three
    // keys, so two values would give six.
    for (int i = 0; i < valueDefinitions::count; ++i) {
        std::string name(valueDefinitions::nameOf(static_cast<valueDefinitions::values>(i)));
        keys.insert(keys.end(), {name, name + "_min", name + "_max"});
    }
    return keys;
}

// A digest cannot be turned back into its name, so the digests of all known keys are computed
// first and the unsaved keys are looked up among them.
std::string GameBoot::describeUnsaved(const platform::PreferenceStore& store) {
    // The scrambled store keeps a value under the digest of its name and its check entry under
    // the digest of the name and the check suffix; both stand for the value's name.
    std::unordered_map<std::string, std::string> names;
    for (const std::string& key : knownSecureKeys()) {
        names.emplace(SecurePlayerPrefs::GenerateMD5(key), key);
        // The check entry maps to the same name as the value, so a change that touches both is
        // listed once.
        names.emplace(SecurePlayerPrefs::GenerateMD5(key + SecurePlayerPrefs::checkSuffix()), key);
    }
    std::vector<std::string> shown;
    std::size_t scrambled = 0;
    for (const std::string& key : store.unsavedKeys()) {
        auto it = names.find(key);
        // Exactly 32 uppercase hex digits are taken for a digest. One that matches no known name
        // is only counted, since showing it would tell the player nothing; any other unknown key
        // is shown as it is.
        bool digest = key.size() == 32 && key.find_first_not_of("0123456789ABCDEF") == std::string::npos;
        std::string name = it != names.end() ? it->second : digest ? std::string() : key;
        if (name.empty()) ++scrambled;
        else if (std::find(shown.begin(), shown.end(), name) == shown.end()) shown.push_back(name);
    }
    constexpr std::size_t listed = 12;
    std::string text;
    for (std::size_t n = 0; n < shown.size() && n < listed; ++n) text += (n ? ", " : "") + shown[n];
    // Names beyond the first twelve join the unreadable entries in one count: 15 names and 2
    // unknown digests list 12 names "and 5 other entries".
    std::size_t others = scrambled + (shown.size() > listed ? shown.size() - listed : 0);
    if (others) text += (text.empty() ? "" : " and ") + std::to_string(others) + " other entries";
    // Nothing listed and nothing counted means the store reported no unsaved key, which shutDown
    // can meet when the store is still dirty after its entries were deleted.
    if (text.empty()) text = "the clearing of every entry";
    return text;
}

std::unique_ptr<platform::PreferenceStore> GameBoot::storeKeptOverRestart(platform::World& world,
                                                                         const std::string& prefsOption) {
    // releasePrefs takes the store out of the old World, so call this once that World no longer
    // needs it. The result can go straight to createWorld, where nullptr means opening the store
    // from the option again.
    return prefsOption == ":memory:" ? world.releasePrefs() : nullptr;
}

} // namespace holdout::headless
