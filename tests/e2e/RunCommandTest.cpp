// `holdout run` end to end on the default game: a reign starts, a scripted game over reloads
// the scene into the next reign, restarts continue or begin reigns by the stored state, a
// double game over counts once, and the inspector and transcript show what happened.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

std::string runArgs(const TempDir& dir, const std::string& script, const std::string& prefs = ":memory:") {
    return "run -q --prefs '" + prefs + "' --script '" + dir.write("script.txt", script) + "' --transcript '" +
           dir.file("t.jsonl") + "'";
}

int countLog(const std::vector<Json>& lines, const std::string& text) {
    int n = 0;
    for (auto& l : ofType(lines, "log"))
        if (l["text"] == text) ++n;
    return n;
}

} // namespace

TEST(RunCommand, ReignStartsGameOverReloadsAndTheNextReignBegins) {
    TempDir dir;
    auto r = runHoldout(runArgs(dir, R"(# first reign
wait 3
inspect /Values/soldiers#ValueScript
call /GameState#GameStateManager.executeGameover
wait 1
mark after-reload
wait 3
inspect /GameState#GameStateManager
quit
)"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_EQ(ofType(lines, "newReign").size(), 2u);
    EXPECT_EQ(ofType(lines, "gameOver").size(), 1u);
    EXPECT_EQ(ofType(lines, "sceneLoad").size(), 2u);
    auto inspections = ofType(lines, "inspect");
    ASSERT_EQ(inspections.size(), 2u);
    float soldiers = inspections[0]["component"]["fields"]["value"].get<float>();
    EXPECT_GE(soldiers, 35);
    EXPECT_LE(soldiers, 65);
    EXPECT_EQ(inspections[1]["component"]["fields"]["gamestate"], 1);
    // Every line carries its frame; the new reign starts three frames after the reload.
    auto reigns = ofType(lines, "newReign");
    EXPECT_EQ(reigns[0]["frame"], 3);
    EXPECT_EQ(reigns[1]["frame"].get<int>(), ofType(lines, "gameOver")[0]["frame"].get<int>() + 4);
}

TEST(RunCommand, RestartContinuesARunningReignAndStartsAfterAnEndedOne) {
    TempDir dir;
    std::string store = dir.file("prefs.sqlite");
    struct Case {
        const char* stored;
        std::size_t reigns;
        int stateAfter;
    };
    for (Case c : {Case{"1", 0, 1}, Case{"2", 1, 1}, Case{"7", 0, 7}, Case{"0", 1, 1}}) {
        ASSERT_EQ(runHoldout("prefs --prefs '" + store + "' set GameState " + c.stored + " --type int").status, 0);
        auto r = runHoldout(runArgs(dir, "wait 5\ninspect /GameState#GameStateManager\n", store));
        ASSERT_EQ(r.status, 0) << r.output;
        auto lines = readTranscript(dir.file("t.jsonl"));
        EXPECT_EQ(ofType(lines, "newReign").size(), c.reigns) << "stored " << c.stored;
        EXPECT_EQ(ofType(lines, "inspect").at(0)["component"]["fields"]["gamestate"], c.stateAfter);
    }
}

TEST(RunCommand, ScriptRestartKeepsTheReignAndItsValues) {
    TempDir dir;
    auto r = runHoldout(runArgs(dir, R"(wait 4
call /Values/soldiers#ValueScript.setValue 42
wait 1
restart
wait 4
inspect /Values/soldiers#ValueScript
)"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_EQ(ofType(lines, "restart").size(), 1u);
    EXPECT_EQ(ofType(lines, "newReign").size(), 1u); // the reign went on after the restart
    EXPECT_EQ(ofType(lines, "inspect").at(0)["component"]["fields"]["value"], 42);
}

TEST(RunCommand, GameOverTwiceInOneFrameCountsAndReloadsOnce) {
    // Directly, and as the default game reaches it: two values past their limits in one frame
    // show the fallen camp once and end the reign once; the next reign comes when the player
    // asks for it (Return opens the recruits, Space and Return at once lead with the first),
    // however long the camp is shown before.
    struct Case {
        const char* name;
        const char* calls;
        int wait;
    } cases[] = {
        {"direct", "call /GameState#GameStateManager.executeGameover\ncall /GameState#GameStateManager.executeGameover\n", 5},
        {"limits", "call /Values/soldiers#ValueScript.setValue -5\ncall /Values/elders#ValueScript.setValue 500\n"
                   "wait 400\nkey press Return\nwait 2\nkey press Space\nkey press Return\n", 20},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto r = runHoldout(runArgs(dir, std::string("wait 3\n") + c.calls + "wait " + std::to_string(c.wait) +
                                             "\ninspect /Values/gamesPlayed#ValueScript\n"));
        ASSERT_EQ(r.status, 0) << r.output;
        auto lines = readTranscript(dir.file("t.jsonl"));
        EXPECT_EQ(ofType(lines, "gameOver").size(), 1u) << c.name;
        EXPECT_EQ(ofType(lines, "sceneLoad").size(), 2u) << c.name;
        EXPECT_EQ(ofType(lines, "newReign").size(), 2u) << c.name;
        EXPECT_EQ(ofType(lines, "inspect").at(0)["component"]["fields"]["value"], 1) << c.name;
        if (std::string(c.name) == "limits") {
            EXPECT_GT(ofType(lines, "sceneLoad").at(1)["frame"].get<int>(), 400) << "reloaded before the player asked";
        }
    }
}

TEST(RunCommand, BadScriptsAndCallsAreReportedWithTheirLine) {
    TempDir dir;
    auto bad = runHoldout("run -q --script '" + dir.write("bad.txt", "wait 1\njump 3\n") + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("line 2: unknown command 'jump'"), std::string::npos) << bad.output;

    auto r = runHoldout(runArgs(dir, "call /Nowhere#ValueScript.setValue 1\ncall /Values/soldiers#ValueScript.setValue many\n"));
    EXPECT_EQ(r.status, 1);
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_EQ(countLog(lines, "script line 1: no object at path '/Nowhere'"), 1);
    EXPECT_EQ(countLog(lines, "script line 2: expected a number, got 'many'"), 1);
}

TEST(CommandLine, HelpVersionAndUsageErrors) {
    auto help = runHoldout("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("run"), std::string::npos);
    EXPECT_NE(help.output.find("prefs"), std::string::npos);
    auto version = runHoldout("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("holdout ", 0), 0u);
    EXPECT_EQ(runHoldout("").status, 2);
    EXPECT_EQ(runHoldout("run --frames many").status, 2);
}

TEST(RunCommand, TheBackKeyAsksAndTheConfirmedQuitKeepsTheSaves) {
    TempDir dir;
    std::string store = dir.file("prefs.sqlite");
    auto r = runHoldout(runArgs(dir, "wait 5\ncall /Values/soldiers#ValueScript.setValue 37\nkey press Escape\nwait 5\n"
                                     "mark asked\nkey press Return\nwait 50\nmark not reached\n",
                                store));
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    ASSERT_EQ(ofType(lines, "mark").size(), 1u) << "the back key alone does not quit; the confirmation does";
    auto get = runHoldout("prefs --prefs '" + store + "' --secure get soldiers");
    EXPECT_EQ(get.output, "37\n");
}

TEST(RunCommand, AReignThatReachedALimitStaysEndedWhateverThePlayerDoesInThePause) {
    // The default game shows the fallen camp for two seconds before the reload. Restarting in
    // that moment, pressing the back key in it or right at the limit: the next start begins the
    // next reign, and the ended reign is counted once.
    struct Case {
        const char* name;
        const char* first;  // the run that reaches the limit
        const char* second; // a second process over the same store, or none
    } cases[] = {
        {"restart", "wait 10\nrestart\n", nullptr},
        {"restartAtTheLimit", "restart\n", nullptr},
        {"backKey", "wait 10\nkey press Escape\n", ""},
        {"backKeyAtTheLimit", "key press Escape\n", ""},
    };
    const std::string afterwards =
        "wait 6\ninspect /GameState#GameStateManager\ninspect /Values/soldiers#ValueScript\n"
        "wait 200\ninspect /Values/gamesPlayed#ValueScript\nquit\n";
    for (const Case& c : cases) {
        TempDir dir;
        std::string store = dir.file("prefs.sqlite");
        std::string first =
            std::string("wait 4\ncall /Values/soldiers#ValueScript.setValue -5\n") + c.first;
        if (!c.second) first += afterwards;
        auto r = runHoldout(runArgs(dir, first, store));
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.output;
        auto lines = readTranscript(dir.file("t.jsonl"));
        if (c.second) {
            EXPECT_TRUE(ofType(lines, "inspect").empty())
                << c.name << ": the back key ends the run";
            auto again = runHoldout(runArgs(dir, c.second + afterwards, store));
            ASSERT_EQ(again.status, 0) << c.name << "\n" << again.output;
            lines = readTranscript(dir.file("t.jsonl"));
        }
        // What the start after the limit did: the lines after the script's restart, or the
        // whole transcript of the second process.
        auto restartAt = std::find_if(lines.begin(), lines.end(),
                                      [](const Json& l) { return l["type"] == "restart"; });
        if (restartAt != lines.end()) lines.erase(lines.begin(), restartAt + 1);
        EXPECT_EQ(ofType(lines, "newReign").size(), 1u)
            << c.name << ": the next reign began after the restart";
        auto inspections = ofType(lines, "inspect");
        ASSERT_EQ(inspections.size(), 3u) << c.name;
        EXPECT_EQ(inspections[0]["component"]["fields"]["gamestate"], 1) << c.name;
        float soldiers = inspections[1]["component"]["fields"]["value"].get<float>();
        EXPECT_GE(soldiers, 35) << c.name << ": the new reign draws its values";
        EXPECT_LE(soldiers, 65) << c.name;
        EXPECT_EQ(inspections[2]["component"]["fields"]["value"], 1)
            << c.name << ": one reign played";
        EXPECT_TRUE(ofType(lines, "gameOver").empty()) << c.name << ": nothing ends the new reign";
        auto counter = runHoldout("prefs --prefs '" + store + "' --secure get gamesPlayedCounter");
        EXPECT_EQ(counter.output, "1\n") << c.name;
    }
}
