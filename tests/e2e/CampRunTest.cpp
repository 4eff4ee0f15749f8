// The default game's value-bound table, headless: a value falling low writes the camp's line to
// the game log once (not again while it stays low, again after it recovered and fell), and the
// first-start hint shows on the first run only and hides itself after its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/Process.hpp"

using namespace holdout::test;
using holdout::platform::Json;

namespace {

int linesOf(const Json& logger, const std::string& line) {
    const Json& lines = logger["component"]["fields"]["logs"]["gameLogs"];
    return static_cast<int>(std::count(lines.begin(), lines.end(), Json(line)));
}

} // namespace

TEST(CampRun, AValueFallingLowWritesTheCampsLineOncePerFall) {
    TempDir dir;
    const std::string setSoldiers = "call /Values/soldiers#ValueScript.setValue ";
    auto lines =
        runScript(dir, "log",
                  "wait 5\n" + setSoldiers + "10\nwait 5\n" + setSoldiers +
                      "8\nwait 5\n"
                      "inspect /GameLog#GameLogger\n" +
                      setSoldiers + "60\nwait 5\n" + setSoldiers +
                      "12\nwait 5\ninspect /GameLog#GameLogger\ninspect /GameLog#GameLogger\n",
                  "--prefs :memory:");
    const Json* once = inspected(lines, "/GameLog#GameLogger", 0);
    const Json* twice = inspected(lines, "/GameLog#GameLogger", 1);
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(linesOf(*once, "camp_log_soldiers_low"), 1) << "still low: no second line";
    EXPECT_EQ(linesOf(*once, "camp_log_followers_low"), 0);
    EXPECT_EQ(linesOf(*twice, "camp_log_soldiers_low"), 2) << "recovered and fell again";
}

TEST(CampRun, TheFirstStartHintShowsOnTheFirstRunOnlyAndHidesItself) {
    TempDir dir;
    const std::string store = "--prefs '" + dir.file("prefs.sqlite") + "'";
    auto first = runScript(
        dir, "first",
        "wait 5\ninspect /Canvas/FirstStartHint\nwait 1000\ninspect /Canvas/FirstStartHint\n",
        store);
    const Json* shown = inspected(first, "/Canvas/FirstStartHint", 0);
    const Json* later = inspected(first, "/Canvas/FirstStartHint", 1);
    ASSERT_TRUE(shown && later);
    EXPECT_TRUE((*shown)["activeSelf"].get<bool>()) << "first start: the hint is shown";
    EXPECT_FALSE((*later)["activeSelf"].get<bool>()) << "it hides itself after its seconds";
    auto second = runScript(dir, "second", "wait 5\ninspect /Canvas/FirstStartHint\n", store);
    const Json* again = inspected(second, "/Canvas/FirstStartHint");
    ASSERT_TRUE(again);
    EXPECT_FALSE((*again)["activeSelf"].get<bool>()) << "a later start shows no hint";
}
