// Reign start-up, game over and the choice counter.
#include "flow/GameStateManager.hpp"

#include "flow/CardStack.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "progression/GenderGenerator.hpp"
#include "progression/HighScoreNameLinkerGroup.hpp"
#include "progression/scoreCounter.hpp"
#include "records/GameLogger.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

namespace {
constexpr const char* stateKey = "GameState";
}

GameStateManager* GameStateManager::instance() { return platform::World::currentInstance<GameStateManager>(); }

void GameStateManager::describe(platform::TypeBuilder<GameStateManager>& t) {
    t.field("swipeCounter", &GameStateManager::swipeCounter)
        .field("gamestate", &GameStateManager::gamestate)
        .field("OnNewGame", &GameStateManager::OnNewGame)
        .field("OnGameOver", &GameStateManager::OnGameOver)
        .field("OnFirstSwipe", &GameStateManager::OnFirstSwipe)
        .field("gamesPlayedCounter", &GameStateManager::gamesPlayedCounter);
    t.op("executeGameover", &GameStateManager::executeGameover)
        .op("swipe", &GameStateManager::swipe)
        .op("announceGameover", &GameStateManager::announceGameover);
}

void GameStateManager::awake() {
    world()->setInstance(this);
    loadGameState();
}

void GameStateManager::start() { startTask(OneFrameDelayStartup()); }

void GameStateManager::lateUpdate() {
    if (gameOverAnnounced_) closeReign();
}

void GameStateManager::onDestroy() {
    // The application quits (or the scene changes) in the frame that announced a game over,
    // before the frame's end: the reign is closed now, so the store holds it ended.
    if (gameOverAnnounced_) closeReign();
    saveGameState();
}

platform::Task GameStateManager::OneFrameDelayStartup() {
    co_await platform::nextFrame();
    co_await platform::nextFrame();
    GameStartup();
}

void GameStateManager::GameStartup() {
    if (reignClosed_) return; // the reign ended before start-up; the reload starts the next one
    switch (gamestate) {
    case Gamestate::gameActive: break; // the reign that was running continues
    case Gamestate::gameOver:
        setState(Gamestate::idle);
        StartGame();
        break;
    case Gamestate::idle: StartGame(); break;
    default: break; // an unknown stored state starts nothing
    }
}

void GameStateManager::StartGame() {
    swipeCounter = 0;
    if (gamestate != Gamestate::idle) return;
    if (world()->tracing()) world()->trace("newReign");
    OnNewGame.invoke();
    // The new leader's texts (the values were drawn by OnNewGame) and an empty story; a scene
    // without a name generator starts its reign without either.
    if (auto* names = CountryNameGenerator::instance()) {
        names->actualizeTexts(true);
        if (auto* gender = GenderGenerator::instance()) gender->actualizeUI();
        if (auto* story = GameLogger::instance()) story->clearGameLog();
    }
    setState(Gamestate::gameActive);
    saveGameState();
}

void GameStateManager::executeGameover() {
    // Two limits crossed in one choice can request the game over twice before the reload takes
    // effect: the reign is counted, recorded and reloaded once.
    if (reloadRequested_) return;
    closeReign();
    reloadRequested_ = true;
    world()->requestSceneLoad(reloadScene_);
}

void GameStateManager::announceGameover() {
    if (!reignClosed_) gameOverAnnounced_ = true;
}

void GameStateManager::closeReign() {
    gameOverAnnounced_ = false;
    if (reignClosed_) return;
    reignClosed_ = true;
    if (world()->tracing()) world()->trace("gameOver");

    setState(Gamestate::gameOver);
    if (auto* counter = gamesPlayedCounter.get()) counter->increase(1);
    if (auto* values = valueManager::instance()) values->saveAllMinMaxValues();
    else log::error("GameStateManager: the scene has no valueManager; the reign's lowest and highest values were not recorded.");
    // The score tables take the counters and values as they stand before the game-over list.
    if (auto* tables = HighScoreNameLinkerGroup::instance()) tables->generateLinks();
    if (auto* deck = CardStack::instance()) deck->resetCardStack();
    else log::error("GameStateManager: the scene has no CardStack; the card deck was not reset at game over.");
    saveGameState();
    reloadScene_ = world()->activeSceneName();
    OnGameOver.invoke();
}

void GameStateManager::swipe() {
    int before = swipeCounter;
    swipeCounter += 1;
    if (before == 0) OnFirstSwipe.invoke();
}

void GameStateManager::loadGameState() {
    gamestate = static_cast<Gamestate>(world()->prefs().getInt(stateKey, 0));
}

void GameStateManager::saveGameState() {
    world()->prefs().setInt(stateKey, static_cast<int>(gamestate));
}

void GameStateManager::setState(Gamestate next) {
    if (next == gamestate) return;
    Gamestate old = gamestate;
    gamestate = next;
    if (world()->tracing())
        world()->trace("gameState", platform::Json{{"old", static_cast<int>(old)}, {"new", static_cast<int>(next)}});
}

} // namespace holdout
