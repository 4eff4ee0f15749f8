// Level and experience: the first start, experience turned into levels through the cost table
// (carry-over, several levels in one gain, the table's first and last rows, the highest level, a
// free level that cannot run away), the table's reports, the bar that shows a gain level by
// level, the level copied into a value, and the unlocks the next level brings.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/LevelUpRewards.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// A fragment of the component's JSON, spliced in after its stats record. It closes the events
// record itself, so whatever follows must start with a comma or close the component.
const char* probeLists = R"("events": {
    "OnXpIncrease": [{"call": "/Rec#Probe.record", "arg": "xp"}],
    "OnLevelUp": [{"call": "/Rec#Probe.record", "arg": "levelUp"}],
    "OnUiStartBarFilling": [{"call": "/Rec#Probe.record", "arg": "start"}],
    "OnUiStopBarFilling": [{"call": "/Rec#Probe.record", "arg": "stop"}],
    "OnUiLevelUp": [{"call": "/Rec#Probe.record", "arg": "uiLevelUp"}]})";

// A level component over `stats` (the inside of its "stats" record) with every list recorded.
struct Level {
    // With the default table a level from 0 to 4 costs 100 experience and a level from 5 on costs
    // 200. The text given as `more` lands inside the component after the events, so it needs a
    // leading comma.
    explicit Level(const std::string& stats = R"("xpCosts": [{"fromLevel": 0, "xpCost": 100},
                                                             {"fromLevel": 5, "xpCost": 200}])",
                   const std::string& more = "") {
        // The journal is static and outlives each world, so lines from an earlier test or loop
        // pass would be counted without this. The recorder is built before the component whose
        // event lists name it by path.
        Probe::journal().clear();
        g.build(R"({"name": "Rec", "components": [{"type": "Probe", "label": "rec"}]})");
        object = g.build(R"({"name": "Level", "components": [{"type": "DovelLevelUp", "stats": {)" +
                         stats + "}, " + probeLists + more + "}]}");
        // A failed build leaves the pointer null. The tests that assert on it stop there instead
        // of dereferencing it.
        level = object ? object->getComponent<DovelLevelUp>() : nullptr;
    }
    // Returns the recorder's lines in the order they came, with the four characters of its "rec:"
    // label cut off. The rfind call with position 0 is a starts-with test, so lines under another
    // label are skipped.
    std::vector<std::string> journal() const {
        std::vector<std::string> out;
        for (const auto& line : Probe::journal())
            if (line.rfind("rec:", 0) == 0) out.push_back(line.substr(4));
        return out;
    }
    // The world holds the objects that the two raw pointers below refer to, so they may be used
    // only while this Level exists.
    GameWorld g;
    platform::GameObject* object = nullptr;
    DovelLevelUp* level = nullptr;
};

// The level and experience as a store written by an earlier run would hold them.
void atLevel(Level& l, int level, float xp) {
    // The component has already started when this runs, so the stored values take effect through
    // the explicit load(). Writing the store alone would leave the fields in memory as they were.
    SecurePlayerPrefs::SetInt("levelUp_actualLevel", level);
    SecurePlayerPrefs::SetFloat("levelUp_actualXp", xp);
    l.level->load();
    // The cost of the next level is derived from the table and is not one of the two stored
    // values, so it is set to match the new level. For level 4 of the default table that is 100.
    l.level->stats.XpNextLevel = l.level->GetXpForNextLevel(level);
}

} // namespace

TEST(LevelUp, FirstStartIsLevelOneWrittenAtOnceWithNoExperience) {
    Level l;
    ASSERT_NE(l.level, nullptr);
    EXPECT_EQ(l.level->stats.actualLevel, 1);
    EXPECT_EQ(l.level->stats.XpActual, 0);
    EXPECT_EQ(l.level->stats.XpAll, 0);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("levelUp_actualLevel"), 1);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("levelUp_actualXp"))
        << "only the level is written at once";
    // Level 1 falls in the row that starts at level 0, hence 100.
    EXPECT_EQ(l.level->stats.XpNextLevel, 100);
    EXPECT_EQ(DovelLevelUp::instance(), l.level);
}

TEST(LevelUp, AGainOfSeveralLevelsPaysEachLevelsCostAndSavesOnce) {
    Level l;
    // Ten experience short of level 5, so the gain crosses from the 100 row into the 200 row of
    // the table.
    atLevel(l, 4, 90);
    Probe::journal().clear();
    // atLevel() does not write the running total, so the total is compared with its value before
    // the gain and not with a fixed number.
    const float allBefore = l.level->stats.XpAll;
    l.level->AddXp(330);
    EXPECT_EQ(l.level->stats.actualLevel, 6);
    // After the two payments 120 is left, which is less than the 200 that level 6 costs, so the
    // climb ends there.
    EXPECT_FLOAT_EQ(l.level->stats.XpActual, 120); // 420 - 100 (level 4 to 5) - 200 (5 to 6)
    EXPECT_FLOAT_EQ(l.level->stats.XpNextLevel, 200);
    EXPECT_FLOAT_EQ(l.level->stats.XpAll, allBefore + 330);
    // The order matters: one level event for each level reached, then a single experience event
    // for the whole gain, not one per level.
    EXPECT_EQ(l.journal(), (std::vector<std::string>{"levelUp", "levelUp", "xp"}));
    EXPECT_EQ(SecurePlayerPrefs::GetInt("levelUp_actualLevel"), 6);
    EXPECT_FLOAT_EQ(SecurePlayerPrefs::GetFloat("levelUp_actualXp"), 120);
    EXPECT_FLOAT_EQ(SecurePlayerPrefs::GetFloat("levelUp_allXp"), allBefore + 330);
}

TEST(LevelUp, NoGainChangesNothing) {
    // Each value gets a fresh component, so a change made by the zero gain cannot hide or cause
    // one in the negative case.
    for (float xp : {0.0f, -5.0f}) {
        Level l;
        Probe::journal().clear();
        l.level->AddXp(xp);
        EXPECT_EQ(l.level->stats.XpAll, 0) << xp;
        // The first start writes the level but not the total, so this key would appear only if
        // AddXp had saved.
        EXPECT_FALSE(SecurePlayerPrefs::HasKey("levelUp_allXp")) << "no save for " << xp;
        EXPECT_TRUE(l.journal().empty()) << "no event for " << xp;
    }
}

TEST(LevelUp, TheCostOfALevelComesFromTheRowItFallsIn) {
    struct Case {
        const char* costs;
        int level;
        float cost;
    } cases[] = {
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 5, "xpCost": 200}])", 4, 100},
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 5, "xpCost": 200}])", 5, 200},
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 5, "xpCost": 200}])", 40,
         200}, // beyond the last row
        {R"([{"fromLevel": 3, "xpCost": 70}, {"fromLevel": 5, "xpCost": 200}])", 1,
         70}, // below the first row
        {R"([{"fromLevel": 0, "xpCost": 10}, {"fromLevel": 2, "xpCost": 20}, {"fromLevel": 4, "xpCost": 30}])",
         3, 20},
    };
    // The row that counts is the last one whose fromLevel is not above the level. With rows at 0,
    // 2 and 4, level 3 uses the row at 2 and costs 20. A level below the first row takes that
    // first row's cost.
    for (const auto& c : cases) {
        Level l(std::string(R"("xpCosts": )") + c.costs);
        // The level is passed in, so the lookup is checked for levels the component itself, still
        // at level 1, has not reached.
        EXPECT_EQ(l.level->GetXpForNextLevel(c.level), c.cost) << c.costs << " at " << c.level;
    }
}

TEST(LevelUp, AtTheHighestLevelExperienceGrowsPastTheCost) {
    // The gain of 450 pays 100 for level 2 and 100 for level 3. The remaining 250 would pay for
    // two more levels, but the highest level ends the climb and the surplus is kept.
    Level l(R"("maxLevel": 3, "xpCosts": [{"fromLevel": 0, "xpCost": 100}])");
    l.level->AddXp(450);
    EXPECT_EQ(l.level->stats.actualLevel, 3);
    EXPECT_FLOAT_EQ(l.level->stats.XpActual, 250);
    // Gives the bar ample time to fill through both levels and settle. The plain fraction would be
    // 250 / 100 = 2.5, so the expected 1 shows that the filling is capped.
    l.g.frames(400);
    EXPECT_FLOAT_EQ(l.level->fillingPercentage, 1) << "the bar stays full, not beyond";
}

TEST(LevelUp, AFreeLevelStopsAtTheHighestLevelEvenWhenItIsNoWholeNumber) {
    // A cost of 0 takes nothing from the experience, so the highest level is the only thing left
    // to end the climb. Level 3 is still below 3.5 and one more level is given; level 4 is not
    // below it. A test for equality with 3.5 would never be met by a whole level.
    Level l(R"("maxLevel": 3.5, "xpCosts": [{"fromLevel": 0, "xpCost": 0}])");
    l.level->AddXp(1);
    EXPECT_EQ(l.level->stats.actualLevel, 4);
    // At least one report is asked for, because the number of times the message is repeated during
    // the climb is not part of the rule.
    EXPECT_GE(l.g.log().countOf("XP cost for level up <= 0."), 1u);
}

TEST(LevelUp, LoadingDoesNotRunTheLevelComputation) {
    GameWorld g;
    // The store is filled before the component is built, so its own start reads these values. The
    // 500 would pay for five levels at 100 each.
    SecurePlayerPrefs::SetInt("levelUp_actualLevel", 2);
    SecurePlayerPrefs::SetFloat("levelUp_actualXp", 500);
    auto* object = g.build(R"({"name": "Level", "components": [{"type": "DovelLevelUp",
        "stats": {"xpCosts": [{"fromLevel": 0, "xpCost": 100}]}}]})");
    auto* level = object->getComponent<DovelLevelUp>();
    EXPECT_EQ(level->stats.actualLevel, 2);
    EXPECT_FLOAT_EQ(level->stats.XpActual, 500);
    level->AddXp(1);
    // The gain makes 501, which pays for five levels at 100 each: 2 becomes 7, with 1 left over.
    EXPECT_EQ(level->stats.actualLevel, 7) << "the stored surplus is counted with the next gain";
}

TEST(LevelUp, TheCostTableIsReportedAndAnEmptyOneLeavesTheLevelOutOfService) {
    // The messages are listed in the order they are logged. In the third table a single faulty row
    // breaks three rules at once: its level does not rise, its cost is not positive, and its cost
    // is lower than the row before. The last table rises in both columns and gives no message.
    struct Case {
        const char* costs;
        std::vector<std::string> messages;
    } cases[] = {
        {"[]", {"The xp cost list for levelling up contains no elements (Level)."}},
        {R"([{"fromLevel": 1, "xpCost": 100}])",
         {"The xp cost list for levelling up doesn't contain a cost definition from level 0 on. "
          "Please supply xp "
          "costs from level 0 in the first element (Level)."}},
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 0, "xpCost": 0}])",
         {"The xp cost list is not sorted nicely. It decreases/stays from 0 to 0 at index 1 "
          "(Level).",
          "The xp cost is <= 0. At index 1 (Level).",
          "The xp cost list is configured strange. The xp cost decreases from 100 to 0 at index 1 "
          "(Level)."}},
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 4, "xpCost": 150}])", {}},
    };
    for (const auto& c : cases) {
        Level l(std::string(R"("xpCosts": )") + c.costs);
        std::vector<std::string> logged;
        // Keeps warnings and errors about the table and drops other log lines, so the comparison
        // below can demand the exact list, including an empty one.
        for (const auto& e : l.g.log().entries())
            if (e.level != platform::LogLevel::info && e.text.rfind("The xp cost", 0) == 0)
                logged.push_back(e.text);
        EXPECT_EQ(logged, c.messages) << c.costs;
    }
    // With no rows the component still exists on its object but does not offer itself as the
    // instance. A gain given to it directly is ignored: neither the total nor the level moves.
    Level empty(R"("xpCosts": [])");
    EXPECT_EQ(DovelLevelUp::instance(), nullptr);
    empty.level->AddXp(50);
    EXPECT_EQ(empty.level->stats.XpAll, 0);
    EXPECT_EQ(empty.level->stats.actualLevel, 1);
}

TEST(LevelUp, TheBarShowsAGainOfTwoLevelsLevelByLevel) {
    // A quarter of the bar per frame at 60 frames a second; the full bar stays 0.1 s (6 frames).
    Level l(R"("xpCosts": [{"fromLevel": 0, "xpCost": 100}])",
            R"(, "uiConfig": {"xpBarFillSpeed": 15, "levelIncreaseFillDelay": 0.1,
                "delayedUILevelNumber": {"textField": "/Level#Text"}}, "prefsKey": "levelUp")");
    ASSERT_NE(l.level, nullptr);
    // Lets the component and its bar settle at level 1 before the gain, so the frames counted
    // below belong to the gain alone.
    l.g.frames(2);
    l.level->AddXp(250); // level 1 -> 3, half of the next
    // The level and experience events are sent inside AddXp, so clearing the journal here leaves
    // only what the bar sends in the frames that follow.
    Probe::journal().clear();
    std::vector<float> fills;
    std::vector<int> numbers;
    int frames = 0;
    auto stopped = [&l] {
        const auto seen = l.journal();
        return std::find(seen.begin(), seen.end(), "stop") != seen.end();
    };
    // Samples the bar once after every frame until it reports its stop. The limit of 200 makes a
    // bar that never stops fail the checks below instead of hanging the test.
    while (frames < 200 && !stopped()) {
        l.g.frames(1);
        ++frames;
        fills.push_back(l.level->getXpBarFilling());
        numbers.push_back(l.level->getUiIncreasingLevelNumber());
    }
    EXPECT_EQ(l.journal(), (std::vector<std::string>{"start", "uiLevelUp", "uiLevelUp", "stop"}));
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 3);
    // Of the 250 gained, 200 pays for two levels and 50 of the next 100 remains, so the bar rests
    // at one half.
    EXPECT_FLOAT_EQ(fills.back(), 0.5f) << "the remaining fraction of level 3";
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // Each level: full for the delay, then back to the start.
    int fullRuns = 0;
    // A full bar followed directly by an empty one marks a finished level. The comparison is
    // exact, so it relies on the bar being set to 1 and 0 and not merely coming close.
    for (std::size_t i = 0; i + 1 < fills.size(); ++i)
        if (fills[i] == 1.0f && fills[i + 1] == 0.0f) ++fullRuns;
    EXPECT_EQ(fullRuns, 2);
    // The delay of 0.1 s is 6 frames at 60 a second, for two levels. The last, half-filled stretch
    // adds none, as it ends at 0.5.
    EXPECT_EQ(std::count(fills.begin(), fills.end(), 1.0f), 2 * 6)
        << "six frames of full bar per level";
    EXPECT_EQ(l.level->stats.actualLevel, 3);
}

TEST(LevelUp, TheLevelIsCopiedIntoItsValueAndMirroredByTheDisplay) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "lvl", "components": [{"type": "ValueScript", "valueType": "playerLevel",
          "limits": {"min": 0, "max": 100, "randomMin": 1, "randomMax": 1}}]}]})");
    g.build(R"({"name": "Level", "components": [{"type": "DovelLevelUp",
        "stats": {"xpCosts": [{"fromLevel": 0, "xpCost": 10}]},
        "uiConfig": {"xpBarFillSpeed": 60},
        "levelSave": {"saveToValue": true, "value": "playerLevel"}}]})");
    g.build(R"({"name": "Mirror", "components": [{"type": "Slider"}, {"type": "Text"},
        {"type": "LevelUpDisplay", "xpBar": "/Mirror#Slider", "delayedUILevelNumber": "/Mirror#Text"}]})");
    g.frames(2);
    // At 10 a level, 35 pays for three levels, from 1 to 4, and leaves 5, which is half of the
    // next level.
    DovelLevelUp::instance()->AddXp(35);
    // Read before another frame runs, so the copy into the value must happen within AddXp itself.
    EXPECT_EQ(valueManager::instance()
                  ->getFirstFittingValue(valueDefinitions::values::playerLevel)
                  ->value,
              4);
    // The display follows the bar's animation and not the stored level, so the bar needs time to
    // run through the three levels before the mirror can show 4 and one half.
    g.frames(60);
    auto* mirror = g.world->find("/Mirror");
    EXPECT_EQ(mirror->getComponent<platform::Text>()->text, "4");
    EXPECT_FLOAT_EQ(mirror->getComponent<platform::Slider>()->value(), 0.5f);
}

TEST(LevelUpRewards, TheNextLevelsLeadersAndStrangerAreShownFromTheStoredLevel) {
    struct Case {
        int level;
        std::string leader, premium, stranger;
    } cases[] = {
        {1, "L21", "L51", "S1"},
        {3, "L23", "L53", "S3"},
        {40, "", "", ""}, // lists too short: the widgets keep what they had
    };
    for (const auto& c : cases) {
        GameWorld g;
        // Stored before the panel is built, as the rewards component reads the level when it
        // starts and no gain is made in this test.
        SecurePlayerPrefs::SetInt("levelUp_actualLevel", c.level);
        std::string leaders, portraits, survivors;
        // The leader index is level + 20, the premium index level + 50 and the stranger index the
        // level itself. Level 3 gives 23, 53 and 3. Level 40 would need 60, 90 and 40, past the
        // ends of lists of 55 and 10.
        for (int i = 0; i < 55; ++i) {
            leaders += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
            portraits += (i ? ", \"art/p" : "\"art/p") + std::to_string(i) + ".png\"";
        }
        for (int i = 0; i < 10; ++i)
            survivors += (i ? ", \"S" : "\"S") + std::to_string(i) + "\"";
        g.build(R"({"name": "Data", "components": [{"type": "PlayerData", "playerNames": [)" +
                leaders + R"(], "playerPortraits": [)" + portraits +
                R"(]}, {"type": "SurvivorData", "survivorNames": [)" + survivors + "]}]}");
        g.build(R"({"name": "Panel", "children": [
            {"name": "Leader", "components": [{"type": "Text"}, {"type": "Image"}]},
            {"name": "Premium", "components": [{"type": "Text"}]},
            {"name": "Stranger", "components": [{"type": "Text"}]}],
          "components": [{"type": "LevelUpRewards", "playerDataObject": "/Data", "survivorDataObject": "/Data",
            "newLeaderNameText": "/Panel/Leader#Text", "newLeaderImage": "/Panel/Leader#Image",
            "newPremiumLeaderNameText": "/Panel/Premium#Text", "newStrangerNameText": "/Panel/Stranger#Text"}]})");
        auto* rewards = g.world->find("/Panel")->getComponent<LevelUpRewards>();
        EXPECT_EQ(rewards->currentLevel, c.level);
        // Level 1 gives 200, level 3 gives 240 and level 40 gives 980; the reward does not depend
        // on the length of the name lists.
        EXPECT_EQ(rewards->currentReward, c.level * 20 + 180);
        EXPECT_TRUE(g.log().contains("CURRENT LEVEL = " + std::to_string(c.level)));
        EXPECT_EQ(g.world->find("/Panel/Leader")->getComponent<platform::Text>()->text, c.leader)
            << c.level;
        EXPECT_EQ(g.world->find("/Panel/Premium")->getComponent<platform::Text>()->text, c.premium)
            << c.level;
        EXPECT_EQ(g.world->find("/Panel/Stranger")->getComponent<platform::Text>()->text,
                  c.stranger)
            << c.level;
        // The portrait shares its index with the leader's name, so it is checked only for the
        // levels whose index lies inside the list.
        if (!c.leader.empty()) {
            EXPECT_EQ(g.world->find("/Panel/Leader")->getComponent<platform::Image>()->sprite.path,
                      "art/p" + std::to_string(c.level + 20) + ".png");
        }
    }
}
