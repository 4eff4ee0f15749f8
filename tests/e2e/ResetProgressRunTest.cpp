// The settings' reset of all progress, end to end: a reign that fell (an archived leader, an
// achievement counted, experience) and then the reset confirmed leaves a first start, over a
// save file and over a memory store alike; cancelling the confirmation (or the back key) changes
// nothing, over a restart too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string confirm = "/Canvas/SettingsScreen/ResetConfirm";

// The history click comes last, so the other inspections read the state before the history screen
// opens. The three frames after it let the list appear before its content is inspected.
std::string inspections() {
    return "inspect /Achievements#AchievementsScript\ninspect /Progress#DovelLevelUp\n"
           "inspect /Canvas/FirstStartHint\ninspect /Values/gamesPlayed#ValueScript\ninspect " +
           confirm +
           "\ncall /Canvas/HistoryButton#Button.click\nwait 3\ninspect "
           "/Canvas/HistoryScreen/Scroll/Content\n";
}

// Returns a reference rather than a copy, so the caller's lines must outlive the result. The
// fallback is static because a reference to a local would dangle. A missing inspection is recorded
// with EXPECT, since ASSERT cannot be used in a function that returns a value.
const Json& fields(const std::vector<Json>& lines, const std::string& path) {
    static const Json none;
    const Json* e = inspected(lines, path);
    EXPECT_NE(e, nullptr) << path;
    return e ? (*e)["component"]["fields"] : none;
}

// Sums the counters of the whole achievement list, so 0 means that none was counted as long as
// counters are never negative.
int achievementsCounted(const std::vector<Json>& lines) {
    int counted = 0;
    for (const Json& config : fields(lines, "/Achievements#AchievementsScript")["achievements"])
        counted += config["achievementCnt"].get<int>();
    return counted;
}

} // namespace

// Each case plays a reign to its fall, opens the reset in the settings and gives one answer to the
// confirmation. The state is then read after a restart, so the checks cover what the store kept
// and not just what the screen showed.
TEST(ResetProgress, ConfirmedItLeavesAFirstStartAndCancelledItChangesNothing) {
    struct Case {
        const char* name;
        const char* answer; // to the confirmation
        bool file;          // a save file (closed and opened again) or a memory store
        // Selects the expected outcome and also the script: without a reset the script has to ask
        // for the restart itself.
        bool reset;
    };
    // Case holds bare pointers into these strings, so they are named locals that outlive the loop.
    const std::string erase = "call " + confirm + "/Panel/Reset#Button.click\n";
    const std::string cancel = "call " + confirm + "/Panel/Cancel#Button.click\n";
    for (const Case& c : {Case{"confirmed", erase.c_str(), true, true},
                          Case{"in memory", erase.c_str(), false, true},
                          Case{"cancelled", cancel.c_str(), true, false},
                          Case{"the back key", "key press Escape\n", true, false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Twelve days are set before soldiers drops to -5 and ends the reign; the runs that keep
        // their progress expect exactly 12 experience from it. A confirmed reset restarts the game
        // by itself, so just the other cases add a restart command.
        const std::string script =
            "wait 10\ncall /Values/daysCurrentPlayer#ValueScript.setValue 12\n"
            "call /Values/soldiers#ValueScript.setValue -5\nwait 60\n"
            "call /Canvas/SettingsButton#Button.click\nwait 2\n"
            "call /Canvas/SettingsScreen/Panel/Reset#Button.click\nwait 2\n" +
            std::string("inspect ") + confirm + "\n" + c.answer + "wait 10\n" +
            (c.reset ? "" : "restart\nwait 10\n") + inspections();
        const std::string prefs =
            c.file ? "'" + dir.file("prefs.sqlite") + "'" : std::string(":memory:");
        auto lines = runScript(dir, "reset", script, "--prefs " + prefs);

        // Index 0 is the inspection made before the answer; inspections() looks at the same object
        // again later.
        const Json* asked = inspected(lines, confirm, 0);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ((*asked)["activeSelf"], true) << "the reset asks first";
        auto restarts = ofType(lines, "restart");
        // Exactly one restart is required in every case, whether the reset or the script caused
        // it, because the transcript is split at restarts[0] below.
        ASSERT_EQ(restarts.size(), 1u);
        // A restart line without an erased entry reads as false, which is what the cancelled cases
        // expect.
        EXPECT_EQ(restarts[0].value("erased", false), c.reset);

        // `lines` after the restart: the inspections come last, one of each.
        std::vector<Json> after(std::find(lines.begin(), lines.end(), restarts[0]), lines.end());
        const Json* history = inspected(after, "/Canvas/HistoryScreen/Scroll/Content");
        ASSERT_NE(history, nullptr);
        // The archive is measured by the children of the list's content: 0 after a reset, 1 for
        // the single reign that fell here.
        const std::size_t fallen = (*history)["children"].size();
        const Json& level = fields(after, "/Progress#DovelLevelUp")["stats"];
        const Json* hint = inspected(after, "/Canvas/FirstStartHint");
        ASSERT_NE(hint, nullptr);
        const float games = fields(after, "/Values/gamesPlayed#ValueScript")["value"].get<float>();
        if (c.reset) {
            EXPECT_EQ(fallen, 0u) << "no fallen leader is kept";
            EXPECT_EQ(achievementsCounted(after), 0);
            EXPECT_EQ(level["actualLevel"], 1);
            EXPECT_EQ(level["XpAll"].get<float>(), 0.0f) << "the experience starts again";
            EXPECT_EQ((*hint)["activeSelf"], true) << "the first start's hint shows again";
            EXPECT_EQ(games, 0.0f);
        } else {
            EXPECT_EQ(fallen, 1u);
            EXPECT_GT(achievementsCounted(after), 0);
            // The 12 days set by the script, still there as experience after the restart.
            EXPECT_EQ(level["XpAll"].get<float>(), 12.0f);
            EXPECT_EQ((*hint)["activeSelf"], false);
            // The one reign that fell is counted once, and the restart adds nothing to it.
            EXPECT_EQ(games, 1.0f);
            const Json* closed = inspected(after, confirm);
            ASSERT_NE(closed, nullptr);
            EXPECT_EQ((*closed)["activeSelf"], false) << "Cancel closes the confirmation";
        }
    }
}

#if HOLDOUT_HAVE_SDL
#include "../support/Desktop.hpp"

// The window restarts the game in place over the emptied save: no fallen leader is kept in the
// file, and the new start has marked its own first start.
TEST(ResetProgress, TheWindowStartsAgainOverTheEmptiedSave) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string store = dir.file("prefs.sqlite");
    // Same fall and confirmed reset as above, without a restart command: the 20 frames after the
    // click are for the game to start again and write its first entries.
    const std::string script =
        "wait 10\ncall /Values/daysCurrentPlayer#ValueScript.setValue 12\n"
        "call /Values/soldiers#ValueScript.setValue -5\nwait 60\n"
        "call /Canvas/SettingsButton#Button.click\nwait 2\n"
        "call /Canvas/SettingsScreen/Panel/Reset#Button.click\nwait 2\ncall " +
        confirm + "/Panel/Reset#Button.click\nwait 20\n";
    RunResult played = playUnderX("--software --prefs '" + store + "' --script '" +
                                  dir.write("reset.txt", script) + "' --screenshot '" +
                                  dir.file("reset.png") + "'");
    // The store is examined only if the windowed run ended normally, as the checks below would
    // otherwise say nothing about the reset.
    ASSERT_EQ(played.status, 0) << played.output;
    // A separate process reads the file once the game has exited, so this sees what was really
    // saved. Status 1 together with the message shows that the entry is absent, not merely zero.
    RunResult archive = runHoldout("prefs --prefs '" + store + "' --secure get numSavedPlayers");
    EXPECT_EQ(archive.status, 1) << archive.output;
    EXPECT_NE(archive.output.find("no secure entry 'numSavedPlayers'"), std::string::npos)
        << archive.output;
    // An emptied store alone would not satisfy this: the entry has to be written again by the
    // start that follows the reset.
    RunResult first = runHoldout("prefs --prefs '" + store + "' get firstStartUp");
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find('1'), std::string::npos) << first.output;
}
#endif
