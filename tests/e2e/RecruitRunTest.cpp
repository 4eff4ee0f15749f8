// The default game's recruits headless: the veteran's cover opens for its price in coins (and
// stays shut, saying why, for less), and the candidate led into the next reign brings their
// name, surname, gender and six stats into its values and the name under the card.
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
