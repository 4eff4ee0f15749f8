// The default game's recruits headless: the veteran's cover opens for its price in coins (and
// stays shut, saying why, for less), and the candidate led into the next reign brings their
// name, surname, gender and six stats into its values and the name under the card; a map goal
// finished in play leaves the map, pays its coins and grows the camp picture; a quit before
// choosing never brings the fallen leader back.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string fallAndRecruit =
    "wait 10\ncall /Values/soldiers#ValueScript.setValue -5\nwait 40\n"
    "key press Return\nwait 4\n";
const std::string cover = "/Canvas/Recruit/Slot3/Cover";

float valueOf(const std::vector<Json>& lines, const std::string& name) {
    const Json* v = inspected(lines, "/Values/" + name + "#ValueScript");
    return v ? (*v)["component"]["fields"]["value"].get<float>() : -1.0f;
}

} // namespace

TEST(RecruitRun, TheVeteransCoverOpensForItsPriceAndTheChosenLeaderBringsTheirValues) {
    struct Case {
        int coins;
        bool opens;
        float coinsAfter;
    };
    for (const Case& c : {Case{30, false, 30}, Case{60, true, 0}, Case{100, true, 40}}) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        TempDir dir;
        const std::string script =
            fallAndRecruit + "call /Values/coins#ValueScript.setValue " + std::to_string(c.coins) +
            "\nwait 2\ncall " + cover + "/Unlock#Button.click\nwait 2\ninspect " + cover +
            "\ninspect " + cover + "/Short\ninspect /Values/coins#ValueScript\n" +
            "inspect /Canvas/Recruit/Slot3#GenRandomPremiumPlayer\ninspect "
            "/Canvas/Recruit/Slot3/Name#Text\n" +
            "call /Canvas/Recruit/Slot3/Choose#Button.click\nwait 60\ninspect "
            "/Canvas/Leader/Name#Text\n" +
            "inspect /Values/leadership#ValueScript\ninspect /Values/health#ValueScript\n"
            "inspect /Values/name#ValueScript\ninspect /Values/surname#ValueScript\n"
            "inspect /Values/gender#ValueScript\n";
        auto lines = runScript(dir, "veteran", script);
        const Json* shut = inspected(lines, cover);
        const Json* shortOf = inspected(lines, cover + "/Short");
        ASSERT_TRUE(shut && shortOf);
        EXPECT_EQ((*shut)["activeSelf"], !c.opens);
        EXPECT_EQ((*shortOf)["activeSelf"], !c.opens) << "the cover says why it stays shut";
        EXPECT_FLOAT_EQ(valueOf(lines, "coins"), c.coinsAfter);
        if (!c.opens) continue;

        // The veteran leads the next reign: the values after the reload are the candidate's.
        const Json* gen = inspected(lines, "/Canvas/Recruit/Slot3#GenRandomPremiumPlayer");
        const Json* name = inspected(lines, "/Canvas/Recruit/Slot3/Name#Text");
        const Json* leader = inspected(lines, "/Canvas/Leader/Name#Text");
        ASSERT_TRUE(gen && name && leader);
        const Json& f = (*gen)["component"]["fields"];
        EXPECT_EQ(ofType(lines, "newReign").size(), 2u);
        EXPECT_FLOAT_EQ(valueOf(lines, "leadership"), f["statLeadership"].get<float>());
        EXPECT_FLOAT_EQ(valueOf(lines, "health"), f["statHealth"].get<float>());
        EXPECT_FLOAT_EQ(valueOf(lines, "name"), f["playerName"].get<float>());
        EXPECT_GE(f["playerName"].get<int>(), 50) << "a veteran's name";
        EXPECT_FLOAT_EQ(valueOf(lines, "surname"), f["playerSurname"].get<float>());
        EXPECT_FLOAT_EQ(valueOf(lines, "gender"), f["playerGender"].get<float>());
        const std::string shown = (*leader)["component"]["fields"]["text"];
        const std::string chosen = (*name)["component"]["fields"]["text"];
        EXPECT_EQ(shown.rfind(chosen + ", ", 0), 0u)
            << shown << " under the card, chosen " << chosen;
    }
}

TEST(RecruitRun, AMapGoalFinishedInPlayLeavesTheMapPaysItsCoinsAndGrowsTheCamp) {
    TempDir dir;
    // The gate card's answer moves goal 1011 on by 35: the third one passes 100.
    std::string script = "wait 10\n";
    for (int i = 0; i < 3; ++i)
        script += "call /Values/map1011Progress#ValueScript.addValue 35\nwait 2\n";
    script +=
        "call /Canvas/MapButton#Button.click\nwait 4\ninspect /Canvas/MapScreen/Goals/Goal1011\n"
        "inspect /Canvas/MapScreen/Goals/Goal1031\ninspect /Canvas/MapScreen/Camp#Image\n"
        "inspect /Values/map1011Status#ValueScript\n";
    auto lines = runScript(dir, "goal", script);
    EXPECT_FLOAT_EQ(valueOf(lines, "map1011Status"), 2.0f);
    const std::vector<Json> changes = ofType(lines, "value");
    const Json* coins = nullptr;
    for (const Json& v : changes)
        if (v["valueType"] == "coins") coins = &v;
    ASSERT_TRUE(coins) << "the goal paid no coins";
    EXPECT_EQ((*coins)["new"], 20);
    const Json* done = inspected(lines, "/Canvas/MapScreen/Goals/Goal1011");
    const Json* next = inspected(lines, "/Canvas/MapScreen/Goals/Goal1031");
    const Json* camp = inspected(lines, "/Canvas/MapScreen/Camp#Image");
    ASSERT_TRUE(done && next && camp);
    EXPECT_EQ((*done)["activeSelf"], false) << "a finished goal leaves the map";
    EXPECT_EQ((*next)["activeSelf"], true) << "the bridge shows, locked until level 1";
    EXPECT_EQ((*camp)["component"]["fields"]["sprite"], "art/camp/camp1.png");
}

TEST(RecruitRun, AQuitOnTheRecruitsStartsTheNextReignWithANewLeaderNotTheFallenOne) {
    // The leader's values outlast the reload for the recruit chosen; a player who quits before
    // choosing gets a leader drawn at the fall instead of the fallen one again.
    TempDir dir;
    const char* kept[] = {"leadership", "smarts", "charisma", "luck",
                          "appeal",     "health", "surname"};
    std::string inspectAll;
    for (const char* v : kept)
        inspectAll += std::string("inspect /Values/") + v + "#ValueScript\n";
    auto lines = runScript(
        dir, "quit", "wait 10\n" + inspectAll + fallAndRecruit + "restart\nwait 10\n" + inspectAll,
        "--prefs '" + dir.file("prefs.sqlite") + "'");
    int same = 0;
    for (const char* v : kept) {
        const Json* before = inspected(lines, std::string("/Values/") + v + "#ValueScript", 0);
        const Json* after = inspected(lines, std::string("/Values/") + v + "#ValueScript", 1);
        ASSERT_TRUE(before && after) << v;
        if ((*before)["component"]["fields"]["value"] == (*after)["component"]["fields"]["value"])
            ++same;
    }
    EXPECT_LT(same, 7) << "the fallen leader leads again";
    EXPECT_EQ(ofType(lines, "newReign").size(), 2u);
}
