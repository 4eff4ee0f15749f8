// The small story, relationship and map components: the relationship names from the survivor
// list, the two story choices, the map goals' visibility, lock and progress, the goal cards, the
// camp picture and its help line, the selection screen's subtitle, the tutorial hint's triggers
// and the coin check.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/CampDisplayImage.hpp"
#include "progression/LevelGate.hpp"
#include "progression/MapButton.hpp"
#include "progression/MapGoalCards.hpp"
#include "progression/SetStoryChoices.hpp"
#include "progression/ShopCheckForCoins.hpp"
#include "progression/TutorialAnimation.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

// Whether a captured log line begins with `start`.
bool loggedStart(GameWorld& g, const std::string& start) {
    // A prefix test, so the end of a message may be left out by the caller.
    for (const auto& entry : g.log().entries())
        if (entry.text.rfind(start, 0) == 0) return true;
    return false;
}

// The path must lead to an object with a Text, as the result is used without a check; a mistyped
// path crashes the test instead of failing an expectation.
std::string text(GameWorld& g, const std::string& path) {
    return g.world->find(path)->getComponent<platform::Text>()->text;
}

// Reads the object's own flag, which is what the components under test switch, and not whether its
// parents are active.
bool active(GameWorld& g, const std::string& path) {
    return g.world->find(path)->activeSelf();
}

// A map goal button with its three state objects, percent texts and help line; `fields` has a
// leading comma. The button starts inactive and is opened by the caller.
MapButton* mapButton(GameWorld& g, const std::string& fields) {
    // The goal must stay inactive until the store is filled, because the button reads its state
    // when it becomes active. The three state objects are its siblings, so they can be inspected
    // even when the goal hides itself.
    g.build(R"({"name": "Map", "children": [
      {"name": "Goal", "active": false, "components": [{"type": "MapButton", "goalNumber": 1031,
        "textGoalDesc": "reach the bridge", "textUnlockDesc": "grow stronger first",
        "buttonLocked": "/Map/Locked", "buttonUnlocked": "/Map/Unlocked", "buttonComplete": "/Map/Complete",
        "unlockedPercentText": "/Map/Unlocked#Text", "completePercentText": "/Map/Complete/Percent#Text",
        "helpText": "/Map/Help#Text")" +
            fields + R"(}]},
      {"name": "Locked"}, {"name": "Unlocked", "components": [{"type": "Text"}]},
      {"name": "Complete", "components": [{"type": "Image"}],
       "children": [{"name": "Percent", "components": [{"type": "Text"}]}]},
      {"name": "Help", "components": [{"type": "Text"}]}]})");
    return g.world->find("/Map/Goal")->getComponent<MapButton>();
}

void openMap(GameWorld& g) {
    // Activation makes the button read the store. The frame after it lets any work left for the
    // first update finish before the checks.
    g.world->find("/Map/Goal")->setActive(true);
    g.frames(1);
}

} // namespace

TEST(StoryMap, RelationshipNamesComeFromTheSurvivorList) {
    struct Case {
        const char* type;
        const char* key;
        float stored;
        const char* shown;
        const char* logged;
    };
    // Stored numbers count survivors from 1, so 2 is the second name, Mara, and 0 means nobody. A
    // stored 2.5 becomes 2; rounding it up would show Ines.
    const Case cases[] = {{"BestFriend", "hasBestFriend", 2, "Mara", "Best Friend"},
                          {"Lover", "hasLover", 1, "Jon", "Lover"},
                          {"Spouse", "hasSpouse", 2.5f, "Mara", "Spouse"}, // halves to even
                          {"Spouse", "hasSpouse", 0, "", "Spouse"},        // nobody yet
                          {"Lover", "hasLover", 4, "", "Lover"}};          // past the list
    for (const Case& c : cases) {
        GameWorld g;
        SecurePlayerPrefs::SetFloat(c.key, c.stored);
        g.build(R"({"name": "Survivors", "components": [{"type": "SurvivorData",
            "survivorNames": ["Jon", "Mara", "Ines"]}]})");
        // The text starts as "old", so an empty result proves that the component cleared it and
        // did not just leave the widget alone.
        g.build(R"({"name": "Name", "components": [{"type": "Text", "text": "old"},
            {"type": "DisplayCharacterName", "survivorDataObject": "/Survivors",
             "survivorNameText": "/Name#Text", "relationshipType": ")" +
                std::string(c.type) + R"("}]})");
        EXPECT_EQ(text(g, "/Name"), c.shown) << c.type << " " << c.stored;
        EXPECT_TRUE(g.log().contains(c.logged));
    }
    // A separate world with a single survivor pins the message for a number beyond the list,
    // including the count it reports.
    GameWorld g;
    SecurePlayerPrefs::SetFloat("hasLover", 4);
    g.build(
        R"({"name": "Survivors", "components": [{"type": "SurvivorData", "survivorNames": ["Jon"]}]})");
    g.build(R"({"name": "Name", "components": [{"type": "Text"}, {"type": "DisplayCharacterName",
        "survivorDataObject": "/Survivors", "survivorNameText": "/Name#Text", "relationshipType": "Lover"}]})");
    EXPECT_TRUE(
        loggedStart(g, "DisplayCharacterName: survivor 4 is not in the list of 1 survivor names"));
}

TEST(StoryMap, StoryChoicesFollowTheFirstCharactersMetAndNeverTheSameTwice) {
    struct Case {
        std::vector<std::pair<int, float>> statuses; // character, status
        int choice1;                                 // 0: nothing written
        int choice2;
    };
    // A character qualifies when its status, rounded down, is 2 or 3. The first one in number
    // order becomes choice 1 and the next one choice 2. In the third case 1 qualifies with 3, 2
    // fails with 1, and 3 qualifies with 2.
    const Case cases[] = {
        {{{1, 0}, {2, 2}}, 2, 0},            // the second choice skips 2 and finds none
        {{{1, 0}, {2, 2}, {5, 3.7f}}, 2, 5}, // 3.7 rounds down to 3
        {{{1, 3}, {2, 1}, {3, 2}}, 1, 3},
        {{{4, 4}, {11, 2}}, 0, 0}, // 4 does not qualify, 11 is past the limit
    };
    for (const Case& c : cases) {
        GameWorld g;
        for (auto [n, status] : c.statuses)
            SecurePlayerPrefs::SetFloat("character" + std::to_string(n), status);
        auto* choices = g.build(R"({"name": "Story", "components": [{"type": "SetStoryChoices"}]})")
                            ->getComponent<SetStoryChoices>();
        // The key is checked as well as the number, because reading a missing key gives 0 too and
        // would hide a 0 that was written by mistake.
        EXPECT_EQ(SecurePlayerPrefs::HasKey("storyChoice1"), c.choice1 != 0);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("storyChoice1"), c.choice1);
        EXPECT_EQ(SecurePlayerPrefs::HasKey("storyChoice2"), c.choice2 != 0);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("storyChoice2"), c.choice2);
        if (c.choice1) {
            EXPECT_EQ(choices->storyChoice1, c.choice1);
            EXPECT_TRUE(g.log().contains("=====STORY CHOICE 1 = " + std::to_string(c.choice1)));
        }
        if (c.choice2) {
            EXPECT_TRUE(g.log().contains("=====STORY CHOICE 2 = " + std::to_string(c.choice2)));
        }
    }
}

TEST(StoryMap, AMapGoalShowsItsStateByLevelStatusAndPrerequisite) {
    struct Case {
        const char* what;
        int level;
        float status, progress;
        std::string fields;
        float preReqStatus;
        bool shown, locked;
        const char* percent; // "" when not shown
        const char* help;
    };
    // Three questions are settled in turn: whether the goal is shown, whether it is locked, and
    // what percentage it has. In the last case a completed prerequisite shows the goal at level 0
    // even though showOnLevel is 9, so the prerequisite takes the place of the level test. An open
    // one, with status 1, is not enough.
    const Case cases[] = {
        {"open with enough level", 2, 1, 45, R"(, "levelNeededToUnlock": 2)", 0, true, false, "45%",
         "reach the bridge"},
        {"open, progress past 100", 2, 1, 180, "", 0, true, false, "100%", "reach the bridge"},
        {"level below the unlock", 1, 1, 45, R"(, "levelNeededToUnlock": 2)", 0, true, true, "",
         "grow stronger first"},
        {"status still locked", 5, 0, 0, "", 0, true, true, "", "grow stronger first"},
        {"level below showing", 1, 1, 0, R"(, "showOnLevel": 2)", 0, false, false, "", ""},
        {"complete", 5, 2, 100, "", 0, false, false, "", ""},
        {"prerequisite open", 5, 1, 10, R"(, "isTherePreReqToShow": true, "goalPreReq": 1021)", 1,
         false, false, "", ""},
        {"prerequisite complete", 0, 1, 10,
         R"(, "isTherePreReqToShow": true, "goalPreReq": 1021, "showOnLevel": 9)", 2, true, false,
         "10%", "reach the bridge"},
    };
    for (const Case& c : cases) {
        GameWorld g;
        // The whole state is stored before the map opens, including the prerequisite's status in
        // cases that do not use it, where it is 0.
        SecurePlayerPrefs::SetInt("levelUp_actualLevel", c.level);
        SecurePlayerPrefs::SetFloat("map1031Status", c.status);
        SecurePlayerPrefs::SetFloat("map1031Progress", c.progress);
        SecurePlayerPrefs::SetFloat("map1021Status", c.preReqStatus);
        MapButton* button = mapButton(g, c.fields);
        openMap(g);
        ASSERT_EQ(active(g, "/Map/Goal"), c.shown) << c.what;
        // A hidden goal has nothing further to show, so its state objects and help line are not
        // examined.
        if (!c.shown) continue;
        EXPECT_EQ(active(g, "/Map/Locked"), c.locked) << c.what;
        EXPECT_EQ(active(g, "/Map/Unlocked"), !c.locked) << c.what;
        // The Complete object is visible for an open goal too: its image is the part of the
        // picture that fills with the progress.
        EXPECT_EQ(active(g, "/Map/Complete"), !c.locked) << c.what;
        if (!c.locked) {
            EXPECT_EQ(text(g, "/Map/Unlocked"), c.percent) << c.what;
            EXPECT_EQ(text(g, "/Map/Complete/Percent"), c.percent) << c.what;
            // Progress is capped before it becomes a fraction: 180 counts as 100 and fills the
            // image to 1, while 45 fills it to 0.45.
            EXPECT_FLOAT_EQ(
                g.world->find("/Map/Complete")->getComponent<platform::Image>()->fillAmount(),
                std::min(c.progress, 100.0f) / 100.0f)
                << c.what;
        }
        // The help line depends on the state found when the goal opened: the goal's description
        // when open, the unlock hint when locked.
        button->ShowHelpText();
        EXPECT_EQ(text(g, "/Map/Help"), c.help) << c.what;
    }
}

TEST(StoryMap, AGoalReadsItsStateAgainEachTimeItOpensAndACompletedOneKeepsItsFill) {
    GameWorld g;
    SecurePlayerPrefs::SetFloat("map1031Status", 1);
    SecurePlayerPrefs::SetFloat("map1031Progress", 30);
    MapButton* button = mapButton(g, "");
    openMap(g);
    EXPECT_EQ(text(g, "/Map/Unlocked"), "30%");
    // The goal is closed first, as setting an active object active again would be no new opening
    // and the stored change would go unread.
    g.world->find("/Map/Goal")->setActive(false);
    SecurePlayerPrefs::SetFloat("map1031Progress", 75.9f); // rounded down
    openMap(g);
    EXPECT_EQ(text(g, "/Map/Unlocked"), "75%");
    g.world->find("/Map/Goal")->setActive(false);
    // Progress is set to 0 along with the completed status, to tell a fresh read from a kept one.
    SecurePlayerPrefs::SetFloat("map1031Status", 2);
    SecurePlayerPrefs::SetFloat("map1031Progress", 0);
    openMap(g);
    EXPECT_FALSE(active(g, "/Map/Goal"));
    // The value is still the 75 percent of the previous opening, so a completed goal hides itself
    // without taking over the stored 0.
    EXPECT_FLOAT_EQ(button->goalProgress, 0.75f);
    button->ShowHelpText();
    EXPECT_EQ(text(g, "/Map/Help"), "") << "a completed goal shows no help";
}

TEST(StoryMap, AGoalCardShowsTheStoredProgress) {
    GameWorld g;
    SecurePlayerPrefs::SetFloat("map2061Progress", 45);
    g.build(
        R"({"name": "Card", "active": false, "components": [{"type": "MapGoalCards", "goalNumber": 2061,
        "Complete": "/Card/Fill", "unlockedPercentText": "/Card/A#Text", "completePercentText": "/Card/B#Text"}],
      "children": [{"name": "Fill", "components": [{"type": "Image"}]},
        {"name": "A", "components": [{"type": "Text"}]}, {"name": "B", "components": [{"type": "Text"}]}]})");
    // No frame runs after this, so the fill and both texts must be set during the activation
    // itself.
    g.world->find("/Card")->setActive(true);
    EXPECT_FLOAT_EQ(g.world->find("/Card/Fill")->getComponent<platform::Image>()->fillAmount(),
                    0.45f);
    EXPECT_EQ(text(g, "/Card/A"), "45%");
    EXPECT_EQ(text(g, "/Card/B"), "45%");
}

TEST(StoryMap, TheCampGrowsWithTheFurthestMilestoneDone) {
    struct Case {
        float s1011, s1032, s2072;
        int stage;
        const char* help; // "" : no help shown
    };
    // The stage is that of the furthest milestone with status 2, whatever the earlier ones say:
    // 2072 gives 3, else 1032 gives 2, else 1011 gives 1. With 2, 1, 2 the camp is at stage 3
    // although 1032 is not done. A status of 2.9 is rounded down and counts as 2.
    const Case cases[] = {{0, 0, 0, 0, ""},       {1, 2, 2, 3, ""}, // help only after 1011
                          {2, 0, 0, 1, "tents"},  {2, 2, 0, 2, "walls"},
                          {2, 1, 2, 3, "a town"}, {2.9f, 0, 0, 1, "tents"}};
    for (const Case& c : cases) {
        GameWorld g;
        SecurePlayerPrefs::SetFloat("map1011Status", c.s1011);
        SecurePlayerPrefs::SetFloat("map1032Status", c.s1032);
        SecurePlayerPrefs::SetFloat("map2072Status", c.s2072);
        g.build(R"({"name": "Help", "components": [{"type": "Text"}, {"type": "Animator"}]})");
        auto* object =
            g.build(R"({"name": "Camp", "active": false, "components": [{"type": "Image"},
            {"type": "CampDisplayImage", "Camp0Sprite": "art/c0.png", "Camp1Sprite": "art/c1.png",
             "Camp2Sprite": "art/c2.png", "Camp3Sprite": "art/c3.png", "CampImage": "/Camp#Image",
             "helpText": "/Help#Text", "Camp1Desc": "tents", "Camp2Desc": "walls", "Camp3Desc": "a town",
             "HelpTextAnimator": "/Help#Animator"}]})");
        // The camp is built inactive and opened here, when the store and the help object it refers
        // to are both ready.
        object->setActive(true);
        auto* camp = object->getComponent<CampDisplayImage>();
        EXPECT_EQ(camp->campStage(), c.stage);
        EXPECT_EQ(object->getComponent<platform::Image>()->sprite.path,
                  "art/c" + std::to_string(c.stage) + ".png");
        // Text and animation go together: when 1011 is not done the line stays empty and the
        // "Show" trigger must not be set either, even at stage 3.
        camp->ShowHelpText();
        EXPECT_EQ(text(g, "/Help"), c.help);
        EXPECT_EQ(g.world->find("/Help")->getComponent<platform::Animator>()->isTriggerSet("Show"),
                  *c.help != '\0');
    }
}

TEST(StoryMap, TheSelectionSubtitleChangesAfterTheFirstTutorialStep) {
    for (float steps : {0.0f, 0.5f, 1.0f, 3.0f}) {
        GameWorld g;
        // For 0 the key is left out, so the first pass covers a store without any tutorial step.
        if (steps) SecurePlayerPrefs::SetFloat("tutorialSteps", steps);
        g.build(R"({"name": "Sub", "components": [{"type": "Text"}, {"type": "ChooseLeaderText",
            "subTextUI": "/Sub#Text", "firstTimeSubText": "first", "allOtherSubText": "again"}]})");
        // The change comes at a full step: 0.5 still shows the first text, 1 shows the other.
        EXPECT_EQ(text(g, "/Sub"), steps < 1 ? "first" : "again") << steps;
    }
}

TEST(StoryMap, TheTutorialHintPlaysOnlyForANewPlayerAndGivesWayToATouch) {
    struct Case {
        float gamesPlayed, tutorialSteps;
        int numTutorialStep;
        const char* decision;
        bool stops;
    };
    // The decision and the stop are separate results. In the last row the hint is not for this
    // step, so the decision is "noTutorial", yet the component goes on watching for a touch.
    const Case cases[] = {{0, 0, 0, "isTutorial", false},
                          {1, 0, 0, "noTutorial", true},
                          {0, 2, 2, "noTutorial", true},
                          {0, 0, 1, "noTutorial", false}};
    for (const Case& c : cases) {
        GameWorld g;
        SecurePlayerPrefs::SetFloat("gamesPlayed", c.gamesPlayed);
        SecurePlayerPrefs::SetFloat("tutorialSteps", c.tutorialSteps);
        auto* hint = g.build(R"({"name": "Hint", "components": [{"type": "Animator"},
            {"type": "TutorialAnimation", "numTutorialStep": )" +
                             std::to_string(c.numTutorialStep) + "}]}")
                         ->getComponent<TutorialAnimation>();
        auto* animator = g.world->find("/Hint")->getComponent<platform::Animator>();
        // These frames pass without input, so a stop seen after them comes from the stored numbers
        // and not from a touch.
        g.frames(3);
        EXPECT_EQ(hint->stopChecking, c.stops);
        EXPECT_TRUE(g.log().contains("------------GAMES PLAYED = " +
                                     std::to_string(static_cast<int>(c.gamesPlayed))));
        hint->CheckIfTutorial();
        // consumeTrigger also clears the trigger, so each later check sees only what was set since
        // the one before.
        EXPECT_TRUE(animator->consumeTrigger(c.decision))
            << c.gamesPlayed << "/" << c.tutorialSteps;
        // The call has an effect only once the component has stopped checking; while it is still
        // watching, no trigger is set.
        hint->GotoBlendTree();
        EXPECT_EQ(animator->consumeTrigger("gotoBlendTree"), c.stops);
        // The touch does the opposite of the call above: it sets the trigger while the component
        // is still watching and does nothing after it has stopped.
        g.world->input().pointerPress({10, 10});
        g.frames(1);
        EXPECT_EQ(animator->consumeTrigger("gotoBlendTree"), !c.stops) << "a touch ends the hint";
    }
}

TEST(StoryMap, TheCoinCheckAnswersEnoughFromTheCostOn) {
    // The values 99 and 100 lie on either side of the cost, so having exactly the cost must count
    // as enough. The first entry names the pair type, which the bare braces after it take on.
    for (auto [coins, enough] : {std::pair{0, false}, {99, false}, {100, true}, {250, true}}) {
        GameWorld g;
        SecurePlayerPrefs::SetFloat("coins", static_cast<float>(coins));
        g.build(R"({"name": "Yes", "components": [{"type": "Text"}]})");
        // Both event lists write to the same text with different words, so the text shows which
        // list ran.
        g.build(R"({"name": "Shop", "components": [{"type": "ShopCheckForCoins", "costInCoins": 100,
            "events": {"EnoughCoins": [{"call": "/Yes#Text.setText", "arg": "yes"}],
                       "NotEnoughCoins": [{"call": "/Yes#Text.setText", "arg": "no"}]}}]})");
        g.world->find("/Shop")->getComponent<ShopCheckForCoins>()->CheckCoins();
        EXPECT_EQ(text(g, "/Yes"), enough ? "yes" : "no") << coins;
    }
}

TEST(StoryMap, ALevelGateOpensFromItsLevelOnEachTimeItBecomesActive) {
    GameWorld g;
    g.build(R"({"name": "Said", "components": [{"type": "Text"}]})");
    // One gate serves all the passes below. It starts inactive, so the first activation already
    // finds a stored level.
    auto* gate = g.build(
        R"({"name": "Gate", "active": false, "components": [{"type": "LevelGate", "level": 5,
        "OnLevelReached": [{"call": "/Said#Text.setText", "arg": "open"}],
        "OnBelowLevel": [{"call": "/Said#Text.setText", "arg": "shut"}]}]})");
    for (auto [level, said] : {std::pair{0, "shut"}, {4, "shut"}, {5, "open"}, {9, "open"}}) {
        // The level must be stored before the gate is activated, as the gate decides at that
        // moment; the text is checked without a frame in between.
        SecurePlayerPrefs::SetInt("levelUp_actualLevel", level);
        gate->setActive(true);
        EXPECT_EQ(text(g, "/Said"), said) << level;
        // Closing the gate makes the next pass a real activation. Left active, it would not look
        // at the new level.
        gate->setActive(false);
    }
}
