// Reign state: start-up two frames after the scene starts (with the new leader's texts and an
// empty game log where the scene names its leader), continuing a running reign, game over order
// and its single reload, a game over behind a pause closed at once and reloaded
// after it (also when the application quits in the pause), a game-over screen that reloads only
// on the player's key, the first-choice event and unknown stored states.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/GameStateManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"
#include "progression/scoreCounter.hpp"
#include "records/GameLogger.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using Gamestate = GameStateManager::Gamestate;

namespace {

// Records, when OnGameOver runs, what the store and the counter hold at that moment.
class StateSpy : public platform::Component {
public:
    // Static, because a scene load rebuilds the components while a test still has to read what the
    // last one saw. SetUp resets only calls, so the other two mean something only once calls is
    // above 0.
    static inline int storedState = -1;
    static inline int gamesPlayed = -1;
    static inline int calls = 0;
    // Gives snapshot a name that scene data can bind to an event list; no test calls it directly.
    static void describe(platform::TypeBuilder<StateSpy>& t) { t.op("snapshot", &StateSpy::snapshot); }
    void snapshot() {
        // The default -1 tells a key that was never stored from a stored 0, which is itself a
        // valid state.
        storedState = world()->prefs().getInt("GameState", -1);
        gamesPlayed = SecurePlayerPrefs::GetInt("gamesPlayedCounter");
        ++calls;
    }
};

// The world is held by pointer so that a test can drop it and carry on with a fresh one in the
// same test body.
struct Reign : ::testing::Test {
    std::unique_ptr<GameWorld> game;
    void SetUp() override {
        GameTypes::registerAll();
        // The registry lives as long as the process while SetUp runs for each test, so the spy is
        // added only the first time.
        if (!platform::TypeRegistry::global().find("StateSpy"))
            platform::TypeRegistry::global().add<StateSpy>("StateSpy");
        StateSpy::calls = 0;
        Probe::journal().clear();
        game = std::make_unique<GameWorld>();
    }
    // A negative storedState leaves the key unset, as on a very first run. The state has to be in
    // the store before the scene loads, because start-up acts on it.
    void start(int storedState = -1, const char* scene = "Reign") {
        if (storedState >= 0) game->prefs().setInt("GameState", storedState);
        ASSERT_TRUE(game->world->loadScene(scene));
    }
    // Quits the application and starts it again over the same store.
    void restart(const char* scene) {
        // The order matters: shut down first, so that whatever quitting writes reaches the store,
        // then take the store out before its world is destroyed. The journal and StateSpy are not
        // cleared, so later counts span both runs.
        game->world->shutdown();
        auto store = game->world->releasePrefs();
        game.reset();
        game = std::make_unique<GameWorld>(HOLDOUT_TEST_FIXTURES "/game", std::move(store));
        ASSERT_TRUE(game->world->loadScene(scene));
    }
    // Only for values the loaded scene defines, since the lookup result is used without a null
    // check.
    float value(valueDefinitions::values v) {
        return valueManager::instance()->getFirstFittingValue(v)->value;
    }
    // Matches whole entries and counts from the last SetUp, across scene reloads and restarts.
    std::size_t count(const std::string& entry) {
        return static_cast<std::size_t>(std::count(Probe::journal().begin(), Probe::journal().end(), entry));
    }
    // Looked up on each call, because a pointer kept over a reload would refer to the previous
    // scene's manager.
    GameStateManager* manager() { return GameStateManager::instance(); }
};

} // namespace

TEST_F(Reign, FirstRunStartsAReignTwoFramesAfterStartUp) {
    start();
    // Two frames must pass with nothing started; the third starts the reign, and five more show
    // that it starts only once.
    game->frames(2);
    EXPECT_EQ(count("rec:OnNewGame"), 0u);
    game->frames(1);
    EXPECT_EQ(count("rec:OnNewGame"), 1u);
    EXPECT_EQ(game->prefs().getInt("GameState"), 1);
    game->frames(5);
    EXPECT_EQ(count("rec:OnNewGame"), 1u);
}

TEST_F(Reign, RunningReignContinuesAfterARestart) {
    start(1);
    game->frames(5);
    EXPECT_EQ(count("rec:OnNewGame"), 0u);
    EXPECT_EQ(manager()->gamestate, Gamestate::gameActive);
}

TEST_F(Reign, EndedReignPassesThroughIdleIntoANewOne) {
    std::vector<std::pair<int, int>> changes;
    // Subscribed before the scene loads, so that no change made during start-up is missed.
    game->world->subscribeTrace([&](const platform::Json& e) {
        if (e["type"] == "gameState") changes.emplace_back(e["old"].get<int>(), e["new"].get<int>());
    });
    start(2);
    game->frames(3);
    EXPECT_EQ(count("rec:OnNewGame"), 1u);
    // The stored 2 (ended) first falls back to 0 (idle) and only then becomes 1 (active); a direct
    // step from 2 to 1 would fail here.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 0}, {0, 1}}));
    EXPECT_EQ(game->prefs().getInt("GameState"), 1);
}

TEST_F(Reign, UnknownStoredStateStartsNothingUntilAGameOver) {
    start(7);
    game->frames(5);
    EXPECT_EQ(count("rec:OnNewGame"), 0u);
    EXPECT_EQ(static_cast<int>(manager()->gamestate), 7);
    manager()->executeGameover();
    // One frame for the reload plus the three that a new reign needs after its scene starts.
    game->frames(4);
    EXPECT_EQ(count("rec:OnNewGame"), 1u);
}

TEST_F(Reign, FirstChoiceEventFiresOncePerSceneRun) {
    start();
    game->frames(3);
    for (int i = 0; i < 3; ++i) manager()->swipe();
    EXPECT_EQ(count("rec:OnFirstSwipe"), 1u);
    EXPECT_EQ(manager()->swipeCounter, 3);
    // The load is only requested here and is carried out by the next frame. The journal keeps the
    // first scene's entry, so the total of 2 below means one event per scene run.
    game->world->requestSceneLoad("Reign");
    game->frames(1);
    manager()->swipe();
    EXPECT_EQ(count("rec:OnFirstSwipe"), 2u);
}

TEST_F(Reign, GameOverStoresStateAndCountsBeforeOnGameOverThenReloads) {
    start();
    game->frames(3);
    std::int64_t loads = game->world->sceneLoadCount();
    valueManager::instance()->changeValue(valueDefinitions::values::soldiers, -60);
    // No frame has run since changeValue, so in this scene the whole game over happens inside that
    // call.
    EXPECT_EQ(StateSpy::calls, 1);
    EXPECT_EQ(StateSpy::storedState, 2);
    EXPECT_EQ(StateSpy::gamesPlayed, 1);
    // The recorded minimum is 0: the change of -60 does not push the record below the limit.
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("soldiers_min"), 0);
    EXPECT_TRUE(game->log().contains(
        "GameStateManager: the scene has no CardStack; the card deck was not reset at game over."));
    game->frames(1);
    EXPECT_EQ(game->world->sceneLoadCount(), loads + 1);
    game->frames(3);
    EXPECT_EQ(count("rec:OnNewGame"), 2u); // the next reign began
    EXPECT_EQ(game->prefs().getInt("GameState"), 1);
}

TEST_F(Reign, TwoLimitsInOneFrameEndTheReignOnce) {
    start();
    game->frames(3);
    std::int64_t loads = game->world->sceneLoadCount();
    auto* vm = valueManager::instance();
    vm->changeValue(valueDefinitions::values::soldiers, -60);
    // The first game over has already asked for a reload, but the old scene lives until the frame
    // ends, so a second limit can still be reached in it.
    vm->changeValue(valueDefinitions::values::elders, -60);
    EXPECT_EQ(StateSpy::calls, 1);
    game->frames(1);
    EXPECT_EQ(game->world->sceneLoadCount(), loads + 1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("gamesPlayedCounter"), 1);
}

TEST_F(Reign, AGameOverBehindAPauseIsClosedAtOnceAndReloadedOnceAfterThePause) {
    start(-1, "FallenCamp");
    game->frames(3);
    std::int64_t loads = game->world->sceneLoadCount();
    auto* vm = valueManager::instance();
    vm->changeValue(valueDefinitions::values::soldiers, -60);        // the limit: the pause begins
    vm->changeValue(valueDefinitions::values::daysCurrentPlayer, 1); // the rest of the fatal choice
    // With a pause the reign is closed by the end of this frame and not inside changeValue, which
    // lets the day added after the limit still enter the records.
    game->frames(1);
    EXPECT_EQ(StateSpy::calls, 1);
    EXPECT_EQ(StateSpy::storedState, 2);
    EXPECT_EQ(StateSpy::gamesPlayed, 1);
    EXPECT_EQ(game->prefs().getInt("GameState"), 2);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("daysCurrentPlayer_max"), 1)
        << "the records hold the whole fatal choice";
    EXPECT_EQ(game->world->sceneLoadCount(), loads) << "the fallen camp stays for the pause";
    // Long enough to outlast the pause and include the reload that follows it.
    game->frames(70);
    EXPECT_EQ(game->world->sceneLoadCount(), loads + 1);
    EXPECT_EQ(StateSpy::calls, 1) << "the delayed game over only reloads";
    EXPECT_EQ(SecurePlayerPrefs::GetInt("gamesPlayedCounter"), 1);
    game->frames(3);
    EXPECT_EQ(count("rec:OnNewGame"), 2u);
}

TEST_F(Reign, QuittingInThePauseOfAGameOverStartsTheNextReign) {
    // Quit at the end of the fatal frame, and before that frame ends (a script's restart right
    // after the call that reached the limit).
    for (int framesBeforeQuit : {1, 0}) {
        // The old world goes first, because SetUp would otherwise build the new one while the old
        // still exists. Each pass thus begins with its own store and cleared counters.
        game.reset();
        SetUp();
        start(-1, "FallenCamp");
        game->frames(3);
        valueManager::instance()->changeValue(valueDefinitions::values::soldiers, -60);
        game->frames(framesBeforeQuit);
        restart("FallenCamp");
        game->frames(3);
        // One start before the quit and one after it, as the journal outlives the restart.
        EXPECT_EQ(count("rec:OnNewGame"), 2u) << framesBeforeQuit;
        EXPECT_EQ(manager()->gamestate, Gamestate::gameActive) << framesBeforeQuit;
        EXPECT_EQ(value(valueDefinitions::values::soldiers), 50) << framesBeforeQuit;
        EXPECT_EQ(StateSpy::calls, 1) << framesBeforeQuit;
        std::int64_t loads = game->world->sceneLoadCount();
        // More than the 70 frames that see the same scene's pause through in the test above, so a
        // leftover reload would show up.
        game->frames(100);
        EXPECT_EQ(game->world->sceneLoadCount(), loads) << "nothing of the old pause comes back";
        EXPECT_EQ(SecurePlayerPrefs::GetInt("gamesPlayedCounter"), 1) << framesBeforeQuit;
    }
}

TEST_F(Reign, AGameOverScreenClosesTheReignAtOnceAndReloadsOnlyWhenThePlayerAsks) {
    start(-1, "GameOverScreen");
    game->frames(3);
    std::int64_t loads = game->world->sceneLoadCount();
    valueManager::instance()->changeValue(valueDefinitions::values::soldiers, -60);
    game->frames(1);
    EXPECT_EQ(StateSpy::calls, 1);
    EXPECT_EQ(game->prefs().getInt("GameState"), 2);
    EXPECT_TRUE(game->world->find("/Screen")->activeSelf()) << "OnGameOver shows the screen";
    game->frames(600);
    EXPECT_EQ(game->world->sceneLoadCount(), loads) << "the screen stays until the player asks";
    // Press and release fall in separate frames: the press asks for the reload, so the release
    // already belongs to the next scene, which the last check relies on.
    game->world->input().keyPress("Return");
    game->frames(1);
    game->world->input().keyRelease("Return");
    game->frames(1);
    EXPECT_EQ(game->world->sceneLoadCount(), loads + 1);
    EXPECT_EQ(StateSpy::calls, 1) << "the player's game over only reloads";
    EXPECT_EQ(SecurePlayerPrefs::GetInt("gamesPlayedCounter"), 1);
    game->frames(3);
    EXPECT_EQ(count("rec:OnNewGame"), 2u);
    EXPECT_EQ(count("rec:ReturnUp"), 0u) << "the key went up in the next scene, whose screen is hidden";
}

TEST_F(Reign, ANewReignShowsItsLeaderAndStartsAnEmptyStory) {
    // The old story is both locked and filled, so the checks below prove that a new reign clears
    // the entries and the lock; an empty store would pass without any clearing.
    game->prefs().setStringUtf8("gameLog", R"({"locked":true,"gameLogs":["the last reign"]})");
    start(2, "Leader");
    // Finds the object anew on each call, so it also works on the world that restart puts in
    // place.
    auto text = [&](const char* path) { return game->world->find(path)->getComponent<platform::Text>()->text; };
    game->frames(3);
    EXPECT_EQ(value(valueDefinitions::values::gender), 1) << "Ivy's gender, written back";
    EXPECT_EQ(text("/Leader"), "Ivy Reed Fenland");
    EXPECT_EQ(text("/Gender"), "woman");
    EXPECT_TRUE(GameLogger::instance()->logs.gameLogs.empty());
    EXPECT_FALSE(GameLogger::instance()->logs.locked);
    GameLogger::instance()->addGameLog("this reign");
    // The store now holds state 1, so this start continues the reign and the log has to come back
    // from the store.
    restart("Leader");
    game->frames(3);
    EXPECT_EQ(GameLogger::instance()->logs.gameLogs, std::vector<std::string>{"this reign"})
        << "a running reign keeps its story";
    EXPECT_EQ(text("/Leader"), "Ivy Reed Fenland");
}

TEST_F(Reign, WithoutANameGeneratorTheStoryIsNotCleared) {
    game->prefs().setStringUtf8("gameLog", R"({"locked":false,"gameLogs":["kept"]})");
    start();
    // Built before the frame that starts the reign, so the logger exists when OnNewGame runs. The
    // count below confirms that a reign did start, so the kept entry is not just the result of
    // nothing happening.
    game->build(R"({"name": "Story", "components": [{"type": "GameLogger"}]})");
    game->frames(3);
    EXPECT_EQ(count("rec:OnNewGame"), 1u);
    EXPECT_EQ(GameLogger::instance()->logs.gameLogs, std::vector<std::string>{"kept"});
}
