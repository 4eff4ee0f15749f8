// Achievements: counting up and raising to a number (an exact hit of a target shows the stage,
// a jump over it only reaches it), the stage objects, the progress text, two configs of one
// type, the store keys, re-reading the store, a counter at the largest int, translation of the
// shown texts, the term list and the designer handle with and without achievements in the scene.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../support/GameWorld.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/AchievementsScript.hpp"
#include "progression/addAchievement.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using Typ = AchievementsScript::achievementTyp;

namespace {

// The widgets of the popup and three stage objects per achievement row ("/UI/<row>/S<j>"),
// inactive until the achievements show them.
// `configs` is the JSON array of the achievements field.
class AchievementScene {
public:
    explicit AchievementScene(const std::string& configs, int rows = 2, bool animator = true)
        : g(HOLDOUT_TEST_FIXTURES "/terms") {
        g.world->setLanguage("en");
        g.build(R"({"name": "Translation", "components": [{"type": "TranslationManager"}]})");
        std::string ui = R"({"name": "UI", "components": [)" +
                         std::string(animator ? R"({"type": "Animator"})" : "") +
                         R"(], "children": [
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Description", "components": [{"type": "Text"}]},
            {"name": "Picture", "components": [{"type": "Image"}]},
            {"name": "Progress", "components": [{"type": "Text"}]})";
        for (int r = 0; r < rows; ++r) {
            ui += R"(, {"name": "R)" + std::to_string(r) + R"(", "children": [)";
            for (int j = 0; j < 3; ++j)
                ui += std::string(j ? ", " : "") + R"({"name": "S)" + std::to_string(j) +
                      R"(", "active": false})";
            ui += "]}";
        }
        g.build(ui + "]}");
        script = build(configs);
    }

    AchievementsScript* build(const std::string& configs) {
        return g
            .build(R"({"name": "Achievements", "components": [{"type": "AchievementsScript",
            "achievementAnimator": "/UI#Animator", "anim_titleText": "/UI/Title#Text",
            "anim_descriptionText": "/UI/Description#Text", "anim_achievementImage": "/UI/Picture#Image",
            "achievementProgressText": "/UI/Progress#Text", "achievements": )" +
                   configs + R"(}, {"type": "addAchievement", "achievement": "ruleDays"}]})")
            ->getComponent<AchievementsScript>();
    }
    void start() { g.frames(1); }

    std::string text(const char* name) {
        return g.world->find(std::string("/UI/") + name)->getComponent<platform::Text>()->text;
    }
    std::string picture() {
        return g.world->find("/UI/Picture")->getComponent<platform::Image>()->sprite.path;
    }
    bool shown() {
        platform::Animator* a = g.world->find("/UI")->getComponent<platform::Animator>();
        return a && a->isTriggerSet("show");
    }
    void resetShown() {
        g.world->find("/UI")->getComponent<platform::Animator>()->resetTrigger("show");
    }
    // Which stage objects of a row are active, as "010".
    std::string active(int row) {
        std::string out;
        for (int j = 0; j < 3; ++j)
            out += g.world->find("/UI/R" + std::to_string(row) + "/S" + std::to_string(j))
                           ->activeSelf()
                       ? '1'
                       : '0';
        return out;
    }

    GameWorld g;
    AchievementsScript* script = nullptr;
};

// Stages with the targets given on row `row`; titles "t<row>_<j>" except stage 1 of row 0, the
// term "ui_days" of the terms fixture (translated "Days").
std::string config(const char* typ, std::vector<int> targets, int row = 0) {
    std::string out = R"({"typ": ")" + std::string(typ) + R"(", "achievementStages": [)";
    for (std::size_t j = 0; j < targets.size(); ++j) {
        std::string id = std::to_string(row) + "_" + std::to_string(j);
        std::string title = row == 0 && j == 1 ? "ui_days" : "t" + id;
        out += std::string(j ? ", " : "") + R"({"achievementTarget": )" +
               std::to_string(targets[j]) + R"(, "achievementObject": "/UI/R)" +
               std::to_string(row) + "/S" + std::to_string(j) + R"(", "title": ")" + title +
               R"(", "description": "d)" + id + R"(", "sprite": "art/s)" + id + R"(.png"})";
    }
    return out + "]}";
}

} // namespace

TEST(Achievements, TypeNamesAreTheStoreKeys) {
    struct Case {
        int number;
        const char* name;
    } cases[] = {{0, "marry"},          {1, "ruleDays"},           {24, "placeholder25"},
                 {29, "placeholder30"}, {80, "deathZombieAttack"}, {89, "TEMP90"},
                 {90, "char11Join"},    {139, "char20Spouse"}};
    for (const Case& c : cases) {
        EXPECT_EQ(AchievementsScript::nameOf(static_cast<Typ>(c.number)), c.name) << c.number;
        EXPECT_EQ(AchievementsScript::storeKey(static_cast<Typ>(c.number)),
                  std::string("achievement_") + c.name);
    }
    EXPECT_EQ(AchievementsScript::nameOf(static_cast<Typ>(140)), "");
}

TEST(Achievements, AddingOneShowsOnlyAnExactHitOfATarget) {
    struct Case {
        int stored;
        bool shown;
        std::string active; // stage objects after the call
        const char* title;  // popup title after the call ("" when not shown)
    } cases[] = {
        {0, true, "100", "t0_0"}, // 1 hits the first target
        {4, true, "010", "Days"}, // 5: stage 2 shown with its translated title
        {5, false, "010", ""},    // 6: counting past a target shows nothing more
        {9, true, "001", "t0_2"}, // 10: the last stage
        {10, false, "001", ""},   // 11
    };
    for (const Case& c : cases) {
        AchievementScene s("[" + config("ruleDays", {1, 5, 10}) + "]");
        SecurePlayerPrefs::SetInt("achievement_ruleDays", c.stored);
        s.start();
        s.resetShown();
        s.script->addAchievement(Typ::ruleDays);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_ruleDays"), c.stored + 1) << c.stored;
        EXPECT_EQ(s.shown(), c.shown) << c.stored;
        EXPECT_EQ(s.active(0), c.active) << c.stored;
        EXPECT_EQ(s.text("Title"), c.title) << c.stored;
        if (c.shown) {
            EXPECT_EQ(s.text("Description"), "d0_" + std::to_string(c.active.find('1')));
            EXPECT_EQ(s.picture(), "art/s0_" + std::to_string(c.active.find('1')) + ".png");
        }
        EXPECT_EQ(s.text("Progress"), "1/1");
    }
}

TEST(Achievements, RaisingToANumberNeverLowersAndShowsOnlyAnExactHit) {
    struct Case {
        int stored, raisedTo, after;
        bool shown;
        std::string active;
    } cases[] = {
        {2, 7, 7, false, "010"},   // over the target 5: reached, not shown
        {4, 5, 5, true, "010"},    // onto the target
        {8, 3, 8, false, "010"},   // smaller: unchanged
        {5, 5, 5, false, "010"},   // equal: unchanged, even on a target
        {0, 12, 12, false, "001"}, // over every target at once
    };
    for (const Case& c : cases) {
        AchievementScene s("[" + config("ruleDays", {1, 5, 10}) + "]");
        SecurePlayerPrefs::SetInt("achievement_ruleDays", c.stored);
        s.start();
        s.resetShown();
        s.script->setAchievementCounter(Typ::ruleDays, c.raisedTo);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_ruleDays"), c.after)
            << c.stored << "->" << c.raisedTo;
        EXPECT_EQ(s.script->achievements[0].achievementCnt, c.after);
        EXPECT_EQ(s.shown(), c.shown) << c.stored << "->" << c.raisedTo;
        EXPECT_EQ(s.active(0), c.active) << c.stored << "->" << c.raisedTo;
    }
}

TEST(Achievements, AStageNotReachedLeavesEveryObjectInactiveAndTheAchievementUnstarted) {
    AchievementScene s("[" + config("ruleDays", {1, 5, 10}) + ", " + config("marry", {2, 4}, 1) +
                       "]");
    SecurePlayerPrefs::SetInt("achievement_marry", 1); // started, no stage reached
    s.start();
    EXPECT_EQ(s.active(0), "000");
    EXPECT_EQ(s.active(1), "000"); // the third object is no stage of this achievement
    EXPECT_EQ(s.text("Progress"), "1/2");
    s.script->addAchievement(Typ::marry);
    EXPECT_EQ(s.active(1), "100");
    EXPECT_EQ(s.text("Progress"), "1/2");
    s.script->addAchievement(Typ::ruleDays);
    EXPECT_EQ(s.text("Progress"), "2/2");
}

TEST(Achievements, ProgressTextCountsStartedOutOfAll) {
    struct Case {
        std::vector<int> counters;
        const char* progress;
    } cases[] = {{{}, "0/0"}, {{0, 0}, "0/2"}, {{3, 0}, "1/2"}, {{1, 7, 0}, "2/3"}};
    const char* types[] = {"ruleDays", "marry", "bitten"};
    for (const Case& c : cases) {
        std::string configs = "[";
        for (std::size_t i = 0; i < c.counters.size(); ++i) {
            configs += std::string(i ? ", " : "") + config(types[i], {5}, static_cast<int>(i));
        }
        AchievementScene s(configs + "]", 3);
        for (std::size_t i = 0; i < c.counters.size(); ++i)
            SecurePlayerPrefs::SetInt(std::string("achievement_") + types[i], c.counters[i]);
        s.start();
        EXPECT_EQ(s.text("Progress"), c.progress);
    }
}

TEST(Achievements, TwoConfigsOfOneTypeAreBothCountedAndTheSecondShowsInTheSameCall) {
    // The first hits its target 1; the second reaches its stage 0 (target 0) without a hit of
    // its own and is shown all the same, after the first.
    AchievementScene s("[" + config("bitten", {1}) + ", " + config("bitten", {0, 5}, 1) + "]");
    s.start();
    s.script->addAchievement(Typ::bitten);
    EXPECT_EQ(s.script->achievements[0].achievementCnt, 1);
    EXPECT_EQ(s.script->achievements[1].achievementCnt, 1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_bitten"), 1);
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.text("Title"), "t1_0");
    EXPECT_EQ(s.active(0), "100");
    EXPECT_EQ(s.active(1), "100");
}

TEST(Achievements, ASecondConfigWithoutAStageReachedKeepsThePopupOfTheFirst) {
    AchievementScene s("[" + config("bitten", {1}) + ", " + config("bitten", {5}, 1) + "]");
    s.start();
    s.script->addAchievement(Typ::bitten);
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.text("Title"), "t0_0");
    EXPECT_EQ(s.active(1), "000");
}

TEST(Achievements, CountersAreReadFromTheStoreBeforeEveryChangeAndOutliveTheScene) {
    AchievementScene s("[" + config("ruleDays", {1, 5, 10}) + "]");
    s.start();
    s.script->addAchievement(Typ::ruleDays);
    SecurePlayerPrefs::SetInt("achievement_ruleDays", 9); // another writer of the key
    s.script->addAchievement(Typ::ruleDays);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_ruleDays"), 10);
    EXPECT_EQ(s.active(0), "001");

    // A counter raised to the largest int stays there when counted on.
    s.script->setAchievementCounter(Typ::ruleDays, std::numeric_limits<int>::max());
    s.script->addAchievement(Typ::ruleDays);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_ruleDays"), std::numeric_limits<int>::max());
    SecurePlayerPrefs::SetInt("achievement_ruleDays", 10);

    s.g.world->find("/Achievements")->destroy();
    s.g.frames(1);
    AchievementsScript* again = s.build("[" + config("ruleDays", {1, 5, 10}) + "]");
    s.g.frames(1);
    EXPECT_EQ(again->achievements[0].achievementCnt, 10);
}

TEST(Achievements, ATypeWithoutAConfigChangesNothing) {
    AchievementScene s("[" + config("ruleDays", {1}) + "]");
    s.start();
    s.script->addAchievement(Typ::marry);
    s.script->setAchievementCounter(Typ::marry, 3);
    EXPECT_FALSE(s.shown());
    EXPECT_EQ(s.active(0), "000");
    EXPECT_EQ(s.text("Progress"), "0/1");
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("achievement_marry"));
}

TEST(Achievements, WithoutAnAnimatorNothingIsShownButTheCounterCounts) {
    AchievementScene s("[" + config("ruleDays", {1}) + "]", 2, false);
    s.start();
    s.script->addAchievement(Typ::ruleDays);
    EXPECT_EQ(s.text("Title"), "");
    EXPECT_EQ(s.active(0), "100");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_ruleDays"), 1);
}

TEST(Achievements, TermsAreEachStagesDescriptionThenTitle) {
    AchievementScene s("[" + config("ruleDays", {1, 5}) + ", " + config("marry", {2}, 1) + "]");
    EXPECT_EQ(s.script->getTranslatableTerms(),
              (std::vector<std::string>{"d0_0", "t0_0", "d0_1", "ui_days", "d1_0", "t1_0"}));
}

TEST(Achievements, TheDesignerHandleCountsOnTheSceneAchievementsAndIsIgnoredWithoutThem) {
    AchievementScene s("[" + config("ruleDays", {1, 5, 10}) + "]");
    s.start();
    auto* handle = s.g.world->find("/Achievements")->getComponent<addAchievement>();
    handle->add_Achievement();
    handle->set_AchievementCounter(5);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("achievement_ruleDays"), 5);
    EXPECT_TRUE(s.shown());

    GameWorld bare;
    auto* alone =
        bare.build(R"({"name": "A", "components": [{"type": "addAchievement", "achievement": 1}]})")
            ->getComponent<addAchievement>();
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->achievement, Typ::ruleDays);
    alone->add_Achievement();
    alone->set_AchievementCounter(4);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("achievement_ruleDays"));
}
