// The player's level as a value the deck reads, in the default game: a first start holds level
// 1, a reign's experience raises the value with the level, a restart copies a stored level into
// a value that lost it, and the map goals' cards and the later-level cards are candidates only
// from the level the map (or the card) names; the recruits show the level and its bar.
#include <gtest/gtest.h>

#include <map>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string level = "/Values/playerLevel#ValueScript";

// Per card of an explain line: whether its playerLevel condition holds, absent when it has none.
std::map<std::string, bool> levelGates(const Json& explained) {
    std::map<std::string, bool> out;
    for (const Json& card : explained["cards"])
        for (const Json& c : card["conditions"])
            if (c["value"] == "playerLevel") out[card["card"].get<std::string>()] = c["met"].get<bool>();
    return out;
}

float valueOf(const std::vector<Json>& lines, const std::string& path, int nth) {
    const Json* v = inspected(lines, path, nth);
    return v ? (*v)["component"]["fields"]["value"].get<float>() : -1;
}

} // namespace

TEST(LevelGateRun, TheLevelValueFollowsTheLevelAndGatesTheMapAndLaterCards) {
    TempDir dir;
    const std::string store = dir.file("prefs.sqlite");
    // A first reign explained, then ended with 1500 days (level 3, as the level-up plan shows);
    // the next reign explained; the value set back by hand and the game restarted.
    const std::string script = "wait 4\ninspect " + level + "\nexplain\n" +
                               "call /Values/daysCurrentPlayer#ValueScript.setValue 1500\n"
                               "call /Values/soldiers#ValueScript.setValue -5\nwait 2\n"
                               "inspect " + level + "\nkey press Return\nwait 2\nkey press Return\n"
                               "wait 10\nexplain\n"
                               "call " + level + ".setValue 1\nrestart\nwait 4\ninspect " + level + "\n";
    auto lines = runScript(dir, "gates", script, "--prefs '" + store + "'");
    EXPECT_EQ(valueOf(lines, level, 0), 1.0f) << "a first start is level 1";
    EXPECT_EQ(valueOf(lines, level, 1), 3.0f) << "the reign's experience raised the value";
    EXPECT_EQ(valueOf(lines, level, 2), 3.0f) << "the stored level is copied into the value";

    auto explained = ofType(lines, "explain");
    ASSERT_EQ(explained.size(), 2u);
    // The goals' levels as the map shows them (the higher of showing and unlocking), and the
    // later cards' own: at level 1 none holds, at level 3 those up to 3.
    const std::map<std::string, int> needs = {
        {"card_map_palisade", 2}, {"card_map_field", 2},    {"card_map_radio", 3},
        {"card_map_keep", 4},     {"card_seasoned_scout", 3}, {"card_old_ledger", 5},
        {"card_veteran_muster", 8}};
    const auto first = levelGates(explained[0]), later = levelGates(explained[1]);
    for (const auto& [card, needed] : needs) {
        ASSERT_TRUE(first.count(card)) << card << " has no level condition";
        EXPECT_FALSE(first.at(card)) << card << " at level 1";
        EXPECT_EQ(later.at(card), needed <= 3) << card << " at level 3";
    }
    // The goals open from the first level stay ungated.
    for (const char* card : {"card_map_gate", "card_map_well", "card_map_bridge"})
        EXPECT_FALSE(first.count(card)) << card;
}

TEST(LevelGateRun, TheRecruitsShowTheLevelAndTheBarAsTheFallenCampLeftThem) {
    TempDir dir;
    // 1500 days: level 3 with 200 of the 1300 that level 4 costs; the recruits open on Return
    // while the fallen camp's bar still climbs, and follow it to the end.
    const std::string script = "wait 5\ncall /Values/daysCurrentPlayer#ValueScript.setValue 1500\n"
                               "call /Values/soldiers#ValueScript.setValue -5\nwait 40\n"
                               "key press Return\nwait 20\n"
                               "inspect /Canvas/Recruit/Level/Number#Text\nwait 600\n"
                               "inspect /Canvas/Recruit/Level/Number#Text\n"
                               "inspect /Canvas/Recruit/Level/Bar#Slider\n"
                               "inspect /Canvas/Recruit/Level/Label#Text\n";
    auto lines = runScript(dir, "recruits", script);
    auto textOf = [&](const std::string& path, int nth) {
        const Json* t = inspected(lines, path, nth);
        return t ? (*t)["component"]["fields"]["text"].get<std::string>() : std::string("(none)");
    };
    EXPECT_EQ(textOf("/Canvas/Recruit/Level/Number#Text", 0), "1") << "the bar starts from level 1";
    EXPECT_EQ(textOf("/Canvas/Recruit/Level/Number#Text", 1), "3");
    EXPECT_EQ(textOf("/Canvas/Recruit/Level/Label#Text", 0), "Level");
    const Json* bar = inspected(lines, "/Canvas/Recruit/Level/Bar#Slider");
    ASSERT_TRUE(bar);
    EXPECT_NEAR((*bar)["component"]["fields"]["value"].get<float>(), 200.0f / 1300.0f, 1e-3f);
}
