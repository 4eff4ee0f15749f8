// The default game's start menu, headless: it opens only when asked (a script starts on the
// table), holds the cards still while open, opens the fallen, the achievements, the leaderboard
// and the settings above itself with the back key returning to it, asks before quitting on the
// back key, names the running reign Continue over a restart, and its first entry shows the table;
// the intro over it takes the first back key.
#include <gtest/gtest.h>

#include <string>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string menu = "/Canvas/Menu";

bool activeAt(const std::vector<Json>& lines, const std::string& path, int nth) {
    const Json* e = inspected(lines, path, nth);
    EXPECT_NE(e, nullptr) << path << " #" << nth;
    return e && (*e)["activeInHierarchy"].get<bool>();
}

} // namespace

TEST(MenuRun, AScriptStartsOnTheTableUnlessItAsksForTheMenu) {
    TempDir dir;
    for (bool asked : {false, true}) {
        auto lines = runScript(dir, asked ? "menu" : "table", "wait 6\ninspect " + menu + "\n",
                               asked ? "--menu" : "");
        EXPECT_EQ(activeAt(lines, menu, 0), asked);
    }
}

TEST(MenuRun, EveryEntryOpensItsScreenAboveTheMenuAndTheBackKeyReturnsToIt) {
    TempDir dir;
    struct Entry {
        const char* button;
        const char* screen;
        int frames; // the leaderboard answers a few frames later
    };
    std::string script = "wait 6\n";
    const Entry entries[] = {{"History", "/Canvas/HistoryScreen", 4},
                             {"Achievements", "/Canvas/AchievementsScreen", 4},
                             {"Leaderboard", "/Canvas/ServiceScreen", 30},
                             {"Settings", "/Canvas/SettingsScreen", 4}};
    for (const Entry& e : entries)
        script += "call " + menu + "/" + e.button + "#Button.click\nwait " +
                  std::to_string(e.frames) + "\ninspect " + e.screen +
                  "\nkey press Escape\nwait 3\ninspect " + e.screen + "\ninspect " + menu + "\n";
    // The back key on the menu asks before quitting; the back key again stays.
    script += "key press Escape\nwait 3\ninspect /Canvas/QuitConfirm\nkey press Escape\nwait 3\n"
              "inspect /Canvas/QuitConfirm\ninspect " +
              menu + "\n";
    // The cards stay still under the menu; its first entry shows the table, where they move.
    script += "inspect /Values/daysCurrentPlayer#ValueScript\nkey press RightArrow\nwait 20\nkey "
              "press RightArrow\n"
              "wait 45\ninspect /Values/daysCurrentPlayer#ValueScript\n"
              "call " +
              menu + "/Play#Button.click\nwait 3\ninspect " + menu +
              "\nkey press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n"
              "inspect /Values/daysCurrentPlayer#ValueScript\n";
    auto lines = runScript(dir, "entries", script, "--menu");

    int nth = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.button);
        EXPECT_TRUE(activeAt(lines, e.screen, 0)) << "the entry opens its screen";
        EXPECT_FALSE(activeAt(lines, e.screen, 1)) << "the back key closes it";
        EXPECT_TRUE(activeAt(lines, menu, nth++)) << "and the menu is there again";
    }
    EXPECT_TRUE(activeAt(lines, "/Canvas/QuitConfirm", 0));
    EXPECT_FALSE(activeAt(lines, "/Canvas/QuitConfirm", 1));
    EXPECT_TRUE(activeAt(lines, menu, nth++)) << "staying keeps the menu";
    EXPECT_FALSE(activeAt(lines, menu, nth++)) << "the first entry shows the table";
    auto day = [&](int n) {
        const Json* e = inspected(lines, "/Values/daysCurrentPlayer#ValueScript", n);
        return e ? (*e)["component"]["fields"]["value"].get<float>() : -1.0f;
    };
    EXPECT_EQ(day(1), day(0)) << "no card was chosen under the menu";
    EXPECT_GT(day(2), day(1)) << "on the table the keys choose";
}

TEST(MenuRun, ARunningReignIsContinuedAndQuitEndsTheGame) {
    TempDir dir;
    const std::string label = menu + "/Play/Continue";
    auto lines = runScript(
        dir, "continue",
        "wait 6\ninspect " + label + "\ncall " + menu +
            "/Play#Button.click\nwait 3\n"
            "key press RightArrow\nwait 20\nkey press RightArrow\nwait 45\nrestart\nwait 6\n"
            "inspect " +
            label + "\ncall " + menu + "/Quit#Button.click\nwait 3\nmark after quit\n",
        "--menu --prefs '" + dir.file("prefs.sqlite") + "'");
    EXPECT_FALSE(activeAt(lines, label, 0)) << "a first start offers a new reign";
    EXPECT_TRUE(activeAt(lines, label, 1)) << "a reign under way is continued";
    EXPECT_TRUE(ofType(lines, "mark").empty()) << "Quit ended the game";
}

TEST(MenuRun, TheIntroOverTheMenuTakesTheFirstBackKey) {
    TempDir dir;
    auto lines = runScript(dir, "intro",
                           "wait 6\nkey press Escape\nwait 3\ninspect /Intro\ninspect " + menu +
                               "\ninspect /Canvas/QuitConfirm\n",
                           "--intro --menu");
    EXPECT_FALSE(activeAt(lines, "/Intro", 0)) << "the back key closes the intro";
    EXPECT_TRUE(activeAt(lines, menu, 0)) << "and leaves the menu";
    EXPECT_FALSE(activeAt(lines, "/Canvas/QuitConfirm", 0)) << "without asking to quit";
}
