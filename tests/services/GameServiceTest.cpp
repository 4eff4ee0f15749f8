// The game-service bridge over the local service: the best score not yet confirmed is sent and
// confirmed, a counter stored as a float reaches its threshold, unlocks go one per frame and the
// screen opens after them, a failed sign-in and failed reports, the switch that stops the
// automatic reports; the local service's records in its own SQLite file.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "../support/Process.hpp"
#include "platform/services/LocalGameService.hpp"
#include "services/GameServiceChannel.hpp"
#include "services/Mobile_Leaderboard.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using namespace holdout::test;
using Screen = platform::GameService::Screen;

namespace {

struct ServiceTable {
    GameWorld game;
    std::shared_ptr<platform::LocalGameService> service;
    std::vector<Screen> screens;
    Mobile_Leaderboard* board = nullptr;

    explicit ServiceTable(platform::LocalGameService::Settings settings = {}) {
        service = std::make_shared<platform::LocalGameService>(":memory:", settings);
        service->setScreenShower([this](Screen s) { screens.push_back(s); });
        game.world->state<GameServiceChannel>().setService(service);
        game.world->addEndOfStepHook([s = service](platform::World&) { s->pump(); });
    }
    void build(const std::string& fields) {
        platform::GameObject* go = game.build(R"({"name": "Service", "components": [{"type": "Text"},
            {"type": "Mobile_Leaderboard", "StatusText": "/Service#Text", )" + fields + "}]}");
        board = go->getComponent<Mobile_Leaderboard>();
    }
    std::vector<std::string> status() const {
        std::vector<std::string> lines;
        std::string text = board->debugText, line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    bool said(const std::string& line) const {
        auto l = status();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

constexpr const char* scoreBoard = R"("scoresToTransmit": [{"leaderBoardName": "Days", "leaderBoardID": "board-days",
    "scoreKey": "score", "maxScoreKey": "bestScore"}])";

} // namespace

TEST(GameService, SendsTheUnconfirmedBestOnceThenTheCurrentScore) {
    ServiceTable t;
    SecurePlayerPrefs::SetInt("bestScore", 120);
    SecurePlayerPrefs::SetFloat("score_maxTransmit", 100);
    SecurePlayerPrefs::SetInt("score", 80);
    t.build(scoreBoard);
    t.game.frames(10); // signed in at start-up
    ASSERT_TRUE(t.service->signedIn());
    t.board->std_call_transmitScore();
    t.game.frames(10);
    EXPECT_TRUE(t.board->scoresToTransmit[0].__transmitOk);
    EXPECT_EQ(t.board->scoresToTransmit[0].__scoreToTransmit, 120);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("score_maxTransmit"), 120.0f);
    EXPECT_TRUE(t.said("score to transmit: 120"));
    EXPECT_TRUE(t.screens.empty()); // the automatic report opens no screen

    // The next reign's component: best and confirmed are equal, the current score goes.
    t.board->gameObject()->destroy();
    SecurePlayerPrefs::SetInt("score", 90);
    t.build(scoreBoard);
    t.game.frames(2);
    t.board->UI_call_transmitscoreAndLeaderboard();
    t.game.frames(10);
    EXPECT_EQ(t.board->scoresToTransmit[0].__scoreToTransmit, 90);
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("score_maxTransmit"), 120.0f);
    EXPECT_EQ(t.screens, std::vector<Screen>{Screen::leaderboards});
    auto best = t.service->bestScores("board-days", 5);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].score, 120);
    EXPECT_EQ(best[1].score, 90);
}

TEST(GameService, ReachedAchievementsUnlockOnePerFrameAndTheScreenOpensAfterThem) {
    ServiceTable t({true, false, 1, "Survivor"});
    t.game.prefs().setInt("ML_Autoconnect", 0); // the player's button starts it, not the start-up
    SecurePlayerPrefs::SetFloat("kills", 49.5f); // reads 50: halves to even
    SecurePlayerPrefs::SetInt("days", 100);
    t.build(R"("achievements": [
        {"AchievementName": "hunter", "AchievementID": "ach-hunter", "scoreKey": "kills", "MinScoreValue": 50},
        {"AchievementName": "elder", "AchievementID": "ach-elder", "scoreKey": "days", "MinScoreValue": 100},
        {"AchievementName": "far", "AchievementID": "ach-far", "scoreKey": "days", "MinScoreValue": 1000}])");
    t.game.frames(5);
    t.board->UI_call_computeAchievements();
    t.game.frames(1); // the sign-in answers at the end of this frame
    EXPECT_FALSE(t.board->achievements[0].__transmitRequested);
    // Frame by frame: the first report, the second, then the screen.
    t.game.frames(1);
    EXPECT_TRUE(t.board->achievements[0].__transmitRequested);
    EXPECT_FALSE(t.board->achievements[1].__transmitRequested);
    t.game.frames(1);
    EXPECT_TRUE(t.board->achievements[1].__transmitRequested);
    EXPECT_TRUE(t.screens.empty());
    t.game.frames(1);
    EXPECT_EQ(t.screens, std::vector<Screen>{Screen::achievements});
    t.game.frames(3);
    EXPECT_EQ(t.game.prefs().getInt("hunter_state"), 1);
    EXPECT_EQ(t.game.prefs().getInt("elder_state"), 1);
    EXPECT_FALSE(t.board->achievements[2].__reached);
    ASSERT_EQ(t.service->unlocks().size(), 2u);
    EXPECT_EQ(t.service->unlocks()[0].percent, 100.0);
}

TEST(GameService, AFailedSignInKeepsRequestsWaitingAndFailedReportsAreNotConfirmed) {
    ServiceTable refused({false, false, 2, "Survivor"});
    SecurePlayerPrefs::SetInt("bestScore", 50);
    refused.build(scoreBoard);
    refused.game.frames(5);
    refused.board->std_call_transmitScore();
    refused.game.frames(20);
    EXPECT_TRUE(refused.said("Authentication failed."));
    EXPECT_FALSE(refused.board->scoresToTransmit[0].__transmitRequested);
    // The status grows by a line only when the message changes: never the same line twice in a row.
    auto lines = refused.status();
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    EXPECT_LE(std::count(lines.begin(), lines.end(), "Waiting for authentication"), 3);

    ServiceTable failing({true, true, 2, "Survivor"});
    SecurePlayerPrefs::SetInt("bestScore", 50);
    SecurePlayerPrefs::SetInt("kills", 5);
    failing.build(std::string(scoreBoard) +
                  R"(, "achievements": [{"AchievementName": "hunter", "AchievementID": "a", "scoreKey": "kills", "MinScoreValue": 1}])");
    failing.game.frames(5);
    failing.board->std_call_transmitScore();
    failing.game.frames(10);
    EXPECT_TRUE(failing.board->scoresToTransmit[0].__transmitFail);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("score_maxTransmit"));
    EXPECT_TRUE(failing.board->achievements[0].__transmitted);
    EXPECT_EQ(failing.game.prefs().getInt("hunter_state"), 0); // tried again by the next component
}

TEST(GameService, WithAutomaticSignInOffTheAutomaticReportDoesNothing) {
    ServiceTable t;
    t.game.prefs().setInt("ML_Autoconnect", 0);
    t.build(scoreBoard);
    t.game.frames(5);
    EXPECT_FALSE(t.service->signedIn());
    const std::string before = t.board->debugText;
    t.board->std_call_transmitScore();
    t.game.frames(5);
    EXPECT_EQ(t.board->debugText, before); // not even a status message
    EXPECT_FALSE(t.board->__leaderboardRequested);

    ServiceTable absent; // no setting stored: the designer's value, true by default
    absent.build(scoreBoard);
    absent.game.frames(5);
    EXPECT_TRUE(absent.board->AutoConnectToGoogleAtStartup);
    EXPECT_TRUE(absent.service->signedIn());
    EXPECT_TRUE(absent.said("Welcome Survivor"));
}

TEST(GameService, TheLocalServiceKeepsItsRecordsInItsOwnFileAcrossRuns) {
    TempDir dir;
    const std::string file = dir.file("game-service.db");
    {
        platform::LocalGameService service(file, {true, false, 1, "Survivor"});
        service.signIn(nullptr);
        service.pump();
        bool ok = false;
        service.reportScore(42, "board'); DROP TABLE scores; --", [&](bool s) { ok = s; });
        service.reportProgress("ach-1", 100, nullptr);
        service.pump();
        EXPECT_TRUE(ok);
    }
    platform::LocalGameService again(file, {});
    auto best = again.bestScores("board'); DROP TABLE scores; --", 10);
    ASSERT_EQ(best.size(), 1u); // the identifier was a value, never SQL
    EXPECT_EQ(best[0].score, 42);
    EXPECT_EQ(again.unlocks().size(), 1u);

    platform::LocalGameService broken(dir.file("no/such/folder/x.db"), {});
    EXPECT_NE(broken.problem().find("cannot be used"), std::string::npos);
}
