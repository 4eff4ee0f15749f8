// Test plans end to end: `holdout run` reports each failed expectation with its file, line,
// expected and actual value, goes on to the end and exits 1; `holdout test DIR` runs the plans
// kept with the content, one line each, exit 1 when one failed and 2 on usage errors; the
// default game's and a new game's plans pass; `run --explain` tells the draw's reasons; `deal`
// makes the next draws named cards and refuses a card the deck does not hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

TEST(TestPlan, RunReportsEachFailedExpectationGoesOnAndExitsOne) {
    TempDir dir;
    const std::string plan = dir.write("plan.txt", R"(wait 4
expect card card_quiet_day
expect /Values/health#ValueScript.value > 100
expect card card_storm
mark after the failures
expect gameOver
call /GameState#GameStateManager.executeGameover
wait 2
expect gameOver
expect gameOver
)");
    auto r =
        runHoldout("run -q --script '" + plan + "' --transcript '" + dir.file("t.jsonl") + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(
        r.output.find(
            plan + ":3: expect /Values/health#ValueScript.value > 100: expected > 100, actual 92"),
        std::string::npos)
        << r.output;
    EXPECT_NE(
        r.output.find(
            plan +
            ":4: expect card card_storm: expected card card_storm, actual card card_quiet_day"),
        std::string::npos)
        << r.output;
    // A game over counts once: the second expectation after it fails.
    EXPECT_NE(r.output.find(plan + ":6: expect gameOver: expected a game over, actual no game over "
                                   "since the script started"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(plan + ":10: expect gameOver"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(plan + ":9:"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(plan + ":2:"), std::string::npos) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    auto failed = ofType(lines, "expectFailed");
    ASSERT_EQ(failed.size(), 4u);
    EXPECT_EQ(failed[0]["line"], 3);
    EXPECT_EQ(failed[0]["script"], plan);
    EXPECT_EQ(failed[0]["expected"], "> 100");
    EXPECT_EQ(failed[0]["actual"], "92");
    EXPECT_EQ(ofType(lines, "mark").size(), 1u); // the run went on past the failures

    auto passing = runHoldout("run -q --script '" +
                              dir.write("ok.txt", "wait 4\nexpect card card_quiet_day\n") + "'");
    EXPECT_EQ(passing.status, 0) << passing.output;
}

TEST(TestPlan, TestRunsThePlansBesideTheContentAndNamesTheFailedLine) {
    TempDir dir;
    const std::string game = dir.file("game");
    ASSERT_EQ(runHoldout("new '" + game + "'").status, 0);
    // The new game comes with a plan; a second passes with its own seed, a third fails.
    dir.write("game/tests/b-seeded.txt", "seed 5\nwait 4\nexpect card card_storm\n");
    dir.write("game/tests/c-wrong.txt",
              "wait 4\n# the first card is the storm\nexpect card card_stranger\n"
              "expect /Values/followers#ValueScript.value < 0\n");
    dir.write("game/tests/notes.md", "not a plan\n");
    auto r = runHoldout("test '" + game + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("ok      " + game + "/tests/b-seeded.txt"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("FAILED  " + game + "/tests/c-wrong.txt"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(
                  game +
                  "/tests/c-wrong.txt:3: expect card card_stranger: expected card card_stranger, "
                  "actual card card_storm"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(game +
                            "/tests/c-wrong.txt:4: expect /Values/followers#ValueScript.value < 0"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("holdout test: 3 plan(s), 2 passed, 1 failed"), std::string::npos)
        << r.output;
    // In name order: b-seeded, c-wrong, first-card (the new game's own).
    EXPECT_LT(r.output.find("b-seeded.txt"), r.output.find("c-wrong.txt"));
    EXPECT_LT(r.output.find("c-wrong.txt"),
              r.output.find("ok      " + game + "/tests/first-card.txt"));

    // A plan that does not parse fails with its line; the others still run.
    dir.write("game/tests/d-bad.txt", "wait 1\nexpect nothing\n");
    dir.write("game/tests/e-call.txt", "wait 1\ncall /Nowhere#CardStack.leftSwipe\n");
    r = runHoldout("test '" + game + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("d-bad.txt: line 2:"), std::string::npos) << r.output;
    // A command that fails logs its error and fails its plan.
    EXPECT_NE(r.output.find("FAILED  " + game + "/tests/e-call.txt"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("script line 2: no object at path '/Nowhere'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("holdout test: 5 plan(s), 2 passed, 3 failed"), std::string::npos) << r.output;
}

TEST(TestPlan, TheDefaultGamesPlansPassAndUsageErrorsExitTwo) {
    auto r = runHoldout("test '" HOLDOUT_DEFAULT_CONTENT "'");
    EXPECT_EQ(r.status, 0) << r.output;
    // Every plan the default game ships passes.
    int plans = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HOLDOUT_DEFAULT_CONTENT "/tests"))
        plans += entry.path().extension() == ".txt" ? 1 : 0;
    EXPECT_GE(plans, 2);
    const std::string all = std::to_string(plans);
    EXPECT_NE(r.output.find("holdout test: " + all + " plan(s), " + all + " passed, 0 failed"), std::string::npos)
        << r.output;

    TempDir dir;
    struct Case {
        std::string dir;
        const char* says;
    } cases[] = {{dir.file("missing"), "no such folder"},
                 {dir.path().string(), "no test plans in"}};
    for (const Case& c : cases) {
        auto u = runHoldout("test '" + c.dir + "'");
        EXPECT_EQ(u.status, 2) << u.output;
        EXPECT_NE(u.output.find(c.says), std::string::npos) << u.output;
    }
}

TEST(TestPlan, RunExplainTellsEachCardOnTheConsoleAndInTheTranscript) {
    TempDir dir;
    auto r = runHoldout("run -q --explain --frames 4 --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("explain: next draw highPriority"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("  founding/card_name_camp: candidate, high priority"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("  fallback/card_quiet_day: not a candidate: not drawable"),
              std::string::npos)
        << r.output;
    auto explained = ofType(readTranscript(dir.file("t.jsonl")), "explain");
    ASSERT_EQ(explained.size(), 1u);
    EXPECT_GT(explained[0]["cards"].size(), 50u);
    EXPECT_EQ(explained[0]["fallBack"], "card_quiet_day");
}

TEST(TestPlan, DealMakesTheNextDrawsTheNamedCardsAndTheirFollowUpsComeAsUsual) {
    TempDir dir;
    // Two cards dealt in a row, the second with its own follow-up after the right answer; the
    // dealt card_dog goes past its one allowed draw by no rule of the deck.
    const std::string plan = dir.write("deal.txt", R"(wait 4
deal card_fire
call /Deck#CardStack.leftSwipe
wait 60
expect card card_fire
deal card_dog
call /Deck#CardStack.leftSwipe
wait 60
expect card card_dog
call /Deck#CardStack.rightSwipe
wait 60
expect card card_dog_bark
)");
    auto r =
        runHoldout("run -q --script '" + plan + "' --transcript '" + dir.file("t.jsonl") + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    auto spawned = ofType(readTranscript(dir.file("t.jsonl")), "cardSpawned");
    ASSERT_GE(spawned.size(), 3u);
    const std::size_t n = spawned.size();
    EXPECT_EQ(spawned[n - 3]["card"], "card_fire");
    EXPECT_EQ(spawned[n - 3]["reason"], "dealt");
    EXPECT_EQ(spawned[n - 3]["inDeck"], true);
    EXPECT_EQ(spawned[n - 2]["card"], "card_dog");
    EXPECT_EQ(spawned[n - 2]["reason"], "dealt");
    EXPECT_EQ(spawned[n - 1]["card"], "card_dog_bark");
    EXPECT_EQ(spawned[n - 1]["reason"], "followUp");

    // A card the deck does not hold is refused with its line before anything runs, by the run
    // and by a test plan alike; a deal without a name does not parse.
    const std::string wrong = dir.write("wrong.txt", "wait 4\ndeal card_dgo\nmark ran\n");
    auto refused = runHoldout("run -q --script '" + wrong + "' --transcript '" +
                              dir.file("w.jsonl") + "'");
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_NE(refused.output.find("script line 2: 'card_dgo' is not a card of the deck; did you "
                                  "mean card_dog"),
              std::string::npos)
        << refused.output;
    EXPECT_TRUE(ofType(readTranscript(dir.file("w.jsonl")), "mark").empty());
    const std::string game = dir.file("game");
    ASSERT_EQ(runHoldout("new '" + game + "'").status, 0);
    dir.write("game/tests/b-deal.txt", "wait 4\ndeal card_nowhere\n");
    dir.write("game/tests/c-bare.txt", "deal\n");
    auto t = runHoldout("test '" + game + "'");
    EXPECT_EQ(t.status, 1) << t.output;
    EXPECT_NE(t.output.find("b-deal.txt: script line 2: 'card_nowhere' is not a card of the deck"),
              std::string::npos)
        << t.output;
    EXPECT_NE(t.output.find("c-bare.txt: line 1: expected 'deal TEMPLATE'"), std::string::npos)
        << t.output;
}
