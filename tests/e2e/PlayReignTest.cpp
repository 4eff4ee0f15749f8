// A reign of the default game played headless by drags and by keys: previews while dragging,
// choices, the next card after each move-out, a game over at a value's limit and the next reign.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

TEST(PlayReign, DragsAndKeysPlayToAGameOverAndIntoTheNextReign) {
    TempDir dir;
    // Each reign starts with 50 soldiers and 60 resources and, after the quiet day, deals the
    // captain, who takes 20 soldiers to the left and gives 6 to the right: right, left, left,
    // right, left bring the soldiers to 0 on the fifth choice, whatever the deck holds. The
    // sixth answer meets the fallen camp.
    const std::string reignStart = "call /Values/soldiers#ValueScript.setValue 50\n"
                                   "call /Values/resources#ValueScript.setValue 60\n";
    std::string script = "wait 4\n" + reignStart;
    for (int i = 0; i < 24; ++i) {
        if (i % 6 < 4) script += "deal card_captain\n";
        switch (i % 3) {
        case 0: script += "drag 270 480 480 470 10\nwait 45\n"; break; // right
        case 1: script += "drag 270 480 60 490 10\nwait 45\n"; break;  // left
        case 2: script += "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n"; break;
        }
        // On the fallen camp's screen, the recruits, and the first of them leads the next reign
        // (the table takes no Return).
        if (i % 6 == 5)
            script += "mark next\nkey press Return\nwait 2\nkey press Return\nwait 10\n" + reignStart;
    }
    auto r = runHoldout("run -q --script '" + dir.write("reign.txt", script) + "' --transcript '" +
                        dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));

    auto choices = ofType(lines, "choice");
    ASSERT_GE(choices.size(), 20u);
    int left = 0, right = 0;
    for (auto& c : choices) (c["direction"] == "left" ? left : right) += 1;
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_GE(ofType(lines, "preview").size(), 10u) << "dragging past the threshold previews the answer";
    // Every answered card moves out but the one whose answer ended its reign.
    EXPECT_EQ(ofType(lines, "cardMovedOut").size(), choices.size() - ofType(lines, "gameOver").size());
    // The leaving card's previews are cleared in the frame of the choice, for drags and keys.
    auto resets = ofType(lines, "previewReset");
    for (auto& c : choices)
        EXPECT_TRUE(std::any_of(resets.begin(), resets.end(), [&](const Json& r) { return r["frame"] == c["frame"]; }))
            << "previews stay after the choice of frame " << c["frame"];

    auto overs = ofType(lines, "gameOver");
    ASSERT_GE(overs.size(), 4u) << "every five choices end a reign";
    auto reigns = ofType(lines, "newReign");
    ASSERT_GE(reigns.size(), 2u);
    EXPECT_GT(reigns[1]["frame"].get<int>(), overs[0]["frame"].get<int>());
    // The game over came from a limit of one of the four main values and closed the reign in
    // that frame; the scene showed the fallen camp (taking no choice) until the player asked for
    // the next reign.
    int limitFrame = -1;
    for (auto& v : ofType(lines, "value"))
        if (v["frame"].get<int>() <= overs[0]["frame"].get<int>() && (v["new"] == 0 || v["new"] == 100))
            for (const char* main : {"soldiers", "followers", "elders", "resources"})
                if (v["valueType"] == main) limitFrame = v["frame"].get<int>();
    ASSERT_GE(limitFrame, 0);
    EXPECT_EQ(overs[0]["frame"].get<int>(), limitFrame);
    auto loads = ofType(lines, "sceneLoad");
    ASSERT_GE(loads.size(), 2u);
    int reloadFrame = loads[1]["frame"].get<int>();
    int gap = reloadFrame - limitFrame;
    EXPECT_GT(gap, 0);
    int asked = -1; // the first Return after the fall
    for (auto& m : ofType(lines, "mark"))
        if (asked < 0 && m["frame"].get<int>() > limitFrame) asked = m["frame"].get<int>();
    ASSERT_GE(asked, 0);
    EXPECT_GE(reloadFrame, asked);
    EXPECT_LT(reloadFrame - asked, 5) << "the next reign loads when the player asks, and only then";
    for (auto& c : choices)
        EXPECT_FALSE(c["frame"].get<int>() > limitFrame && c["frame"].get<int>() <= reloadFrame)
            << "a choice while the camp was falling, frame " << c["frame"];
    // Every choice moved the days on.
    bool daysMoved = false;
    for (auto& v : ofType(lines, "value")) daysMoved = daysMoved || v["valueType"] == "days";
    EXPECT_TRUE(daysMoved);
}

TEST(SimCommand, SummaryIsDeterministicForASeedAndThreadCount) {
    auto a = runHoldout("sim --reigns 60 --threads 3 --seed 9 --json");
    auto b = runHoldout("sim --reigns 60 --threads 3 --seed 9 --json");
    ASSERT_EQ(a.status, 0) << a.output;
    auto ja = holdout::platform::parseJson(a.output), jb = holdout::platform::parseJson(b.output);
    ASSERT_TRUE(ja && jb);
    EXPECT_EQ((*ja)["reigns"], 60);
    EXPECT_EQ((*ja)["choices"], (*jb)["choices"]);
    EXPECT_EQ((*ja)["draws"], (*jb)["draws"]);
    EXPECT_EQ((*ja)["causes"], (*jb)["causes"]);
    int causes = 0;
    for (auto& [k, v] : (*ja)["causes"].items()) causes += v.get<int>();
    EXPECT_EQ(causes, 60);
    EXPECT_GT((*ja)["reignChoices"]["median"].get<double>(), 1);
    // Every quest of the game is reported, those never finished listed apart; a quest is never
    // finished more often than it was taken up.
    EXPECT_EQ((*ja)["quests"], (*jb)["quests"]);
    ASSERT_EQ((*ja)["quests"].size(), 13u);
    std::vector<std::string> neverFinished;
    int finished = 0;
    for (auto& [key, tally] : (*ja)["quests"].items()) {
        EXPECT_LE(tally["finished"].get<int>(), tally["activated"].get<int>()) << key;
        finished += tally["finished"].get<int>();
        if (tally["finished"] == 0) neverFinished.push_back(key);
    }
    EXPECT_GT(finished, 0);
    EXPECT_EQ((*ja)["questsNeverFinished"].get<std::vector<std::string>>(), neverFinished);
    auto balanced = runHoldout("sim --reigns 60 --policy balanced --json");
    ASSERT_EQ(balanced.status, 0) << balanced.output;
    EXPECT_GT((*holdout::platform::parseJson(balanced.output))["reignChoices"]["mean"].get<double>(),
              (*ja)["reignChoices"]["mean"].get<double>())
        << "keeping the values near their middle makes reigns last longer";
    EXPECT_EQ(runHoldout("sim --reigns 0").status, 2);
}

// A simulated player's save lives for the reigns of their career: a task that is done once per
// save (every task of the default game but the two repeatable ones, the full stores and ration
// day) is done at most once by one player
// who plays all the reigns, and again by each new player when careers are short.
TEST(SimCommand, EachCareerStartsWithAFreshSave) {
    auto finishedOnce = [](const holdout::platform::Json& summary) {
        int most = 0;
        for (auto& [key, tally] : summary["quests"].items())
            if (key != "full_stores" && key != "ration_day") most = std::max(most, tally["finished"].get<int>());
        return most;
    };
    auto one = runHoldout("sim --reigns 80 --threads 1 --seed 4 --career 0 --json");
    auto many = runHoldout("sim --reigns 80 --threads 1 --seed 4 --career 4 --json");
    ASSERT_EQ(one.status, 0) << one.output;
    ASSERT_EQ(many.status, 0) << many.output;
    auto jOne = holdout::platform::parseJson(one.output), jMany = holdout::platform::parseJson(many.output);
    ASSERT_TRUE(jOne && jMany);
    EXPECT_EQ((*jOne)["reigns"], 80);
    EXPECT_EQ((*jMany)["reigns"], 80);
    EXPECT_EQ(finishedOnce(*jOne), 1) << one.output;
    EXPECT_GT(finishedOnce(*jMany), 1) << many.output;
}
