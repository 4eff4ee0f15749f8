// Project settings of a game (content/project.json): game id, scenes, first scene, reference
// resolution, languages, the intro's and the start menu's objects, and the fixed parameters of
// the scrambled secure store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/math/Vector2.hpp"

namespace holdout::platform {

struct Project {
    struct SecureStore {
        // Scrambling constant and check-entry suffix. Saves depend on them: never change them
        // for a game that has been released.
        std::int32_t key = 0x5A3C;
        std::string checkSuffix = "_chk";
        static void describe(Fields<SecureStore>& f);
    };

    // The local rewarded-video service: its readiness cycle in seconds of real time, and an
    // outcome that ends every show at once ("finished", "skipped", "failed"; empty: the video plays).
    struct RewardedVideo {
        double readyAfter = 3;
        double readyFor = 600;
        double cooldown = 20;
        std::string forcedResult;
        static void describe(Fields<RewardedVideo>& f);
    };

    // The local game service: whether its profile signs in, whether every report fails (tests),
    // how many frames its answers take, and the profile's name.
    struct GameService {
        bool signInSucceeds = true;
        bool reportsFail = false;
        int answerFrames = 3;
        std::string playerName = "Survivor";
        static void describe(Fields<GameService>& f);
    };

    std::string gameId = "holdout";
    std::string title = "Holdout";
    std::vector<std::string> scenes;
    std::string firstScene;
    // The object of the first scene that holds the intro (a clip over the game, inactive in the
    // scene): the window switches it on when it opens; empty for none.
    std::string intro;
    // The object of the first scene that holds the start menu (inactive in the scene): a game
    // played by hand switches it on at every start of the application; empty for none.
    std::string menu;
    Vector2 referenceResolution = {1080, 1920};
    std::vector<std::string> languages = {"en"};
    std::string defaultLanguage = "en";
    SecureStore secureStore;
    RewardedVideo rewardedVideo;
    GameService gameService;

    static void describe(Fields<Project>& f);
};

} // namespace holdout::platform
