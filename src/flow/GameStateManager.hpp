// The state of the current reign: none yet, running, or just ended. Starts a new reign two
// frames after start-up (or lets a running one continue), performs the game over (records
// closed, deck reset, scene reloaded) and counts the choices of the scene run. The scene binds
// executeGameover and swipe to event lists; no code calls them directly.
#pragma once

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
    void onDestroy() override;

    // --- bindable operations
    void executeGameover();
    void swipe();

    // --- reign start
    void StartGame();
    void GameStartup();

    // --- persistence ("GameState" in the plain store)
    void loadGameState();
    void saveGameState();

private:
    platform::Task OneFrameDelayStartup();
    void setState(Gamestate next);
    bool gameOverPending_ = false;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::GameStateManager::Gamestate> {
    static std::string_view typeName() { return "GameStateManager.Gamestate"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "idle"}, {1, "gameActive"}, {2, "gameOver"}};
        return e;
    }
};
