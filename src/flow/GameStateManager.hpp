// The state of the current reign: none yet, running, or just ended. Starts a new reign two
// frames after start-up (new leader texts, the game log cleared) or lets a running one go on,
// performs the game over (records closed, deck reset, scene reloaded) and counts the choices.
// The scene binds executeGameover and swipe; a game over that a scene delays (to show the fallen
// camp until the player goes on) is announced when the reign falls, so it is closed at once.
#pragma once

#include <string>

#include "platform/event/EventList.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class scoreCounter;

class GameStateManager final : public platform::Component {
public:
    enum class Gamestate : int { idle = 0, gameActive = 1, gameOver = 2 };

    // --- designer fields, in declaration order
    int swipeCounter = 0;
    Gamestate gamestate = Gamestate::idle;
    platform::EventList OnNewGame;
    platform::EventList OnGameOver;
    platform::EventList OnFirstSwipe;
    platform::Handle<scoreCounter> gamesPlayedCounter;

    static GameStateManager* instance();
    static void describe(platform::TypeBuilder<GameStateManager>& t);

    // --- lifecycle
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // --- bindable operations
    // Closes the reign (once per scene run) and requests the reload of the scene.
    void executeGameover();
    void swipe();

    // --- a game over behind a pause
    // A delay, or the player on a game-over screen, will call executeGameover (a scene binds
    // this where its reign falls): the reign is closed at the end of this frame, when the
    // choice that ended it has been applied in full (state, counter, records, deck reset,
    // OnGameOver, all stored with the frame), so quitting in the pause loses nothing and a
    // restart begins the next reign. The delayed executeGameover then only reloads.
    void announceGameover();
    // The reign of this scene run has been closed; the scene waits for its reload.
    bool reignClosed() const { return reignClosed_; }

    // --- reign start
    void StartGame();
    void GameStartup();

    // --- persistence ("GameState" in the plain store)
    void loadGameState();
    void saveGameState();

private:
    platform::Task OneFrameDelayStartup();
    void setState(Gamestate next);
    // The game over's bookkeeping up to OnGameOver; only the first call of a scene run acts.
    void closeReign();
    bool gameOverAnnounced_ = false;
    bool reignClosed_ = false;
    bool reloadRequested_ = false;
    std::string reloadScene_; // the active scene when the reign was closed
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::GameStateManager::Gamestate> {
    static std::string_view typeName() { return "GameStateManager.Gamestate"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "idle"}, {1, "gameActive"}, {2, "gameOver"}};
        return e;
    }
};
