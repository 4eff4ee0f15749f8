// Starting the program and a game the same way in every front end and command: the component
// types registered once per process, the preference store named by an option (the project's
// default save file, a path, or memory), the World over the content folder, the first scene;
// and what a restart keeps. Builds on the platform World and its store paths.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/world/World.hpp"

namespace holdout::headless {

class GameBoot {
public:
    struct Settings {
        std::string contentDir;
        std::string prefs; // "" for the project's default file, ":memory:", or a path
        std::string language;
        std::uint64_t seed = 1;
        bool consoleLog = true;
        platform::LogLevel consoleLevel = platform::LogLevel::info;
    };

    // The program's start-up, once before its first World: every component type of the game and
    // of the platform registered by its designer name, for every command, runner and simulation
    // thread that follows. Later calls do nothing.
    static void startProgram();
    // A World on the content, over `store` or, when none is given, over the store the option
    // names; nullptr with `error` set when that store cannot be opened. What the player must be
    // told about the save (moved aside as damaged, cannot be saved now) goes to `notice`, for
    // the caller to log once its transcript or window listens.
    static std::unique_ptr<platform::World> createWorld(const Settings& settings,
                                                        std::unique_ptr<platform::PreferenceStore> store,
                                                        std::string& error, std::string& notice);
    // Loads `scene`, or the project's first scene when it is empty; false with `error`.
    static bool loadFirstScene(platform::World& world, const std::string& scene, std::string& error);
    // Switches on the project's intro object in the loaded first scene (the window does at its
    // start; a scripted or headless run when asked). A project without one has nothing to do;
    // an intro path that names no object is logged as an error.
    static void startIntro(platform::World& world);
    // Switches on the project's start menu in the loaded first scene (a game played by hand does
    // at every start; a scripted or headless run when asked). The same rules as the intro's.
    static void startMenu(platform::World& world);
    // Tells the player about their save: logged at `level` in the World's log and, when that
    // log does not reach the console (a quiet run), written to standard error all the same.
    static void tellAboutSave(platform::World& world, platform::LogLevel level, const std::string& text);
    // Quits the World (its last commit included). When changes could not be saved, tells what
    // was lost (as an error) and returns false.
    static bool shutDown(platform::World& world);
    // The logical keys of the scrambled store that the game is known to use: every value's
    // name and its "_min" and "_max" records. The store keeps only their digests.
    static std::vector<std::string> knownSecureKeys();
    // The unsaved changes of the store in words: value names for the scrambled entries of the
    // values, plain keys as they are, the rest counted.
    static std::string describeUnsaved(const platform::PreferenceStore& store);
    // After the World's shutdown, for a restart that the game asked to start over: every entry
    // of its store deleted and committed, so the next World opens an empty store. False (and
    // told as an error) when the deletion could not be written.
    static bool eraseStoreForRestart(platform::World& world);
    // Before a restart: a memory store lives on in the process and is handed to the next World;
    // a file store is closed with its World and opened again (nullptr).
    static std::unique_ptr<platform::PreferenceStore> storeKeptOverRestart(platform::World& world,
                                                                          const std::string& prefsOption);
};

} // namespace holdout::headless
