// Recruit generation: the names each level opens (and the newest one forced into slot 1), the
// women's names of both parts of the leader list, the stat ranges of each role, the surnames of
// the strongest and the weakest stat, the premium recruit's strong-stat surnames, the slot's
// texts and sliders, and the nine value changes that make the candidate the next leader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "../support/GameWorld.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "progression/GenRandomPlayer.hpp"
#include "progression/GenRandomPremiumPlayer.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

// A leader list of 80 names "n0".."n79" and 70 surnames "s0".."s69".
void buildLeaderList(GameWorld& g) {
    // The lengths cover the indices the tests reach: the highest forced name is 71 and the highest
    // premium surname is 66. Each entry carries its own index, so a shown text tells which one was
    // drawn.
    std::string names, surnames;
    for (int i = 0; i < 80; ++i)
        names += (i ? ", \"n" : "\"n") + std::to_string(i) + "\"";
    for (int i = 0; i < 70; ++i)
        surnames += (i ? ", \"s" : "\"s") + std::to_string(i) + "\"";
    g.build(R"({"name": "Leaders", "components": [{"type": "PlayerData", "playerNames": [)" +
            names + R"(], "playerSurnames": [)" + surnames + "]}]}");
}

// `count` candidates of `type` with `fields` (a leading comma), started in one frame so that
// they draw one after another from the World's generator.
template <class Gen>
std::vector<Gen*> candidates(GameWorld& g, const char* type, int count,
                             const std::string& fields = "") {
    // The returned pointers refer to components in `g` and must not be used after that world is
    // gone.
    std::vector<Gen*> out;
    for (int i = 0; i < count; ++i) {
        // Each call numbers its objects from Slot0 again, so several calls in one world give
        // objects of the same name. Keep the returned pointers instead of finding the candidates
        // by path.
        auto* object =
            g.build(R"({"name": "Slot)" + std::to_string(i) + R"(", "components": [{"type": ")" +
                    type + R"(", "playerDataObject": "/Leaders")" + fields + "}]}");
        out.push_back(object->getComponent<Gen>());
    }
    // The candidates draw their names and stats in this frame. Anything that influences the draw,
    // such as the stored level or the unlock flags, must be written before this function is
    // called.
    g.frames(1);
    return out;
}

// Whether a captured log line begins with `start`.
bool loggedStart(GameWorld& g, const std::string& start) {
    // Matches only the beginning, so a test can leave out the end of a longer message.
    for (const auto& entry : g.log().entries())
        if (entry.text.rfind(start, 0) == 0) return true;
    return false;
}

// The order is fixed: the test of the saved leader pairs these entries by index with its list of
// value types.
std::vector<int> statsOf(const RecruitCandidate& c) {
    return {c.statLeadership, c.statSmarts, c.statCharisma, c.statLuck, c.statAppeal, c.statHealth};
}

} // namespace

TEST(Recruit, EachLevelOpensOneMoreNameOfEachKind) {
    struct Case {
        int level;
        int ordinaryMax; // highest ordinary name open
        int premiumMax;  // highest premium name open
    };
    // The highest ordinary name is level + 19. The highest premium name is level + 49 but at least
    // 50, so levels 0 and 1 both open just that one.
    for (const Case& c : {Case{0, 19, 50}, Case{1, 20, 50}, Case{5, 24, 54}}) {
        GameWorld g;
        buildLeaderList(g);
        // Level 0 is left unwritten, so this case also covers a store that has no level yet.
        if (c.level) SecurePlayerPrefs::SetInt("levelUp_actualLevel", c.level);
        // The smallest and the largest name together with the size of the set prove that the range
        // has no gap: 25 different names between 0 and 24 must be all of them. With 300 draws the
        // chance of missing a given one of the 25 is about 5 in a million.
        std::set<int> ordinary, premium;
        for (auto* gen :
             candidates<GenRandomPlayer>(g, "GenRandomPlayer", 300, R"(, "slotNumber": 1)"))
            ordinary.insert(gen->playerName);
        for (auto* gen : candidates<GenRandomPremiumPlayer>(g, "GenRandomPremiumPlayer", 100))
            premium.insert(gen->playerName);
        EXPECT_EQ(*ordinary.begin(), 0) << "level " << c.level;
        EXPECT_EQ(*ordinary.rbegin(), c.ordinaryMax) << "level " << c.level;
        EXPECT_EQ(ordinary.size(), static_cast<std::size_t>(c.ordinaryMax + 1))
            << "level " << c.level;
        EXPECT_EQ(*premium.begin(), 50) << "level " << c.level;
        EXPECT_EQ(*premium.rbegin(), c.premiumMax) << "level " << c.level;
        EXPECT_TRUE(g.log().contains("CURRENT LEVEL = " + std::to_string(c.level)));
        // The logged number is one above the highest name that can be drawn: at level 5 it says
        // 25, while the names end at 24.
        EXPECT_TRUE(g.log().contains("HIGHEST PLAYER AVAILABLE = " + std::to_string(c.level + 20)));
    }
}

TEST(Recruit, TheNewestNameGoesToSlotOneWithItsMarker) {
    GameWorld g;
    buildLeaderList(g);
    // At level 3 the newest ordinary name is 3 + 19 = 22 and the newest premium name 3 + 49 = 52.
    SecurePlayerPrefs::SetInt("levelUp_actualLevel", 3);
    SecurePlayerPrefs::SetFloat("showNewPlayerUnlock", 1);
    SecurePlayerPrefs::SetFloat("showNewPremiumPlayerUnlock", 1);
    // The markers start in different states on purpose of the checks: Marker2 is active and must
    // be switched off, Marker3 is inactive and must be switched on. A component that left its
    // marker alone would fail both.
    g.build(R"({"name": "Marker1"})");
    g.build(R"({"name": "Marker2"})");
    g.build(R"({"name": "Marker3", "active": false})");
    auto slot1 = candidates<GenRandomPlayer>(g, "GenRandomPlayer", 1,
                                             R"(, "slotNumber": 1, "newPlayerObject": "/Marker1")");
    // Two hundred draws from 23 names make it very likely that 22 turns up by chance as well,
    // which shows that the newest name is open to the other slots without being forced on them.
    auto others = candidates<GenRandomPlayer>(
        g, "GenRandomPlayer", 200, R"(, "slotNumber": 2, "newPlayerObject": "/Marker2")");
    auto premium = candidates<GenRandomPremiumPlayer>(g, "GenRandomPremiumPlayer", 1,
                                                      R"(, "newPlayerObject": "/Marker3")");
    EXPECT_EQ(slot1[0]->playerName, 22);
    EXPECT_TRUE(g.world->find("/Marker1")->activeSelf());
    int highest = 0;
    for (auto* gen : others)
        highest = std::max(highest, gen->playerName);
    EXPECT_EQ(highest, 22) << "the other slots draw from 0 to 22";
    EXPECT_FALSE(g.world->find("/Marker2")->activeSelf());
    EXPECT_EQ(premium[0]->playerName, 52);
    EXPECT_TRUE(g.world->find("/Marker3")->activeSelf());
}

TEST(Recruit, WomensNamesSetTheGenderAndOthersKeepTheConfiguredOne) {
    // The newest name is forced into slot 1, so a level picks the name: name = level + 19
    // (ordinary) or level + 49 (premium). The configured gender is 7, to tell it from both.
    struct Case {
        int name;
        bool premium;
        int gender;
    };
    // The cases sit on both sides of the women's names, for example 12 and 13 or 20, 21 and 22, so
    // a list that is off by one is caught.
    const Case cases[] = {{4, false, 7},  {5, false, 1},  {7, false, 1},  {12, false, 1},
                          {13, false, 7}, {20, false, 7}, {21, false, 1}, {22, false, 7},
                          {39, false, 1}, {41, false, 7}, {50, true, 7},  {51, true, 1},
                          {52, true, 7},  {69, true, 1},  {71, true, 7}};
    for (const Case& c : cases) {
        GameWorld g;
        buildLeaderList(g);
        // Turns the rule for the newest name around: premium name 71 needs level 71 - 49 = 22.
        // Ordinary name 4 needs level 4 - 19 = -15, a negative level that serves only to reach the
        // low names.
        SecurePlayerPrefs::SetInt("levelUp_actualLevel", c.name - (c.premium ? 49 : 19));
        // Only the flag of the kind under test is set. Without it the name would be drawn at
        // random and the next check would fail.
        SecurePlayerPrefs::SetFloat(
            c.premium ? "showNewPremiumPlayerUnlock" : "showNewPlayerUnlock", 1);
        // The two branches yield pointers to different classes, so one is cast to the shared base
        // to give the expression a common type.
        const RecruitCandidate* gen =
            c.premium ? static_cast<RecruitCandidate*>(candidates<GenRandomPremiumPlayer>(
                            g, "GenRandomPremiumPlayer", 1, R"(, "playerGender": 7)")[0])
                      : candidates<GenRandomPlayer>(g, "GenRandomPlayer", 1,
                                                    R"(, "slotNumber": 1, "playerGender": 7)")[0];
        EXPECT_EQ(gen->playerName, c.name);
        // A 7 that survives shows that the field was left alone; a reset to 0 would be noticed.
        EXPECT_EQ(gen->playerGender, c.gender) << "name " << c.name;
    }
}

TEST(Recruit, OrdinaryStatsFollowTheirRolesAndNeverReachTheMaxima) {
    GameWorld g;
    buildLeaderList(g);
    std::set<int> highs, mids, lows, highStats;
    for (auto* gen : candidates<GenRandomPlayer>(g, "GenRandomPlayer", 300)) {
        // The order matters below: index 0 is the strong stat, 1 and 2 are the middle ones, and 3
        // to 5 the weak ones.
        std::vector<int> roles{gen->chooseHighStat, gen->chooseMidStat1, gen->chooseMidStat2,
                               gen->chooseLowStat1, gen->chooseLowStat2, gen->chooseLowStat3};
        std::vector<int> sorted = roles;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the six roles must be exactly the numbers 1 to 6, which rules out a stat drawn
        // twice and a stat left without a role.
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "each stat has one role";
        highStats.insert(gen->chooseHighStat);
        highs.insert(gen->statByNumber(roles[0]));
        mids.insert(gen->statByNumber(roles[1]));
        mids.insert(gen->statByNumber(roles[2]));
        for (int i = 3; i < 6; ++i)
            lows.insert(gen->statByNumber(roles[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(highStats.size(), 6u) << "every stat can be the strong one";
    // Each range spans fifteen values and leaves out its upper bound: 70 to 84, 50 to 64 and 30 to
    // 44. Both ends are compared exactly, so there must be enough candidates for each end to turn
    // up.
    EXPECT_EQ(*highs.begin(), 70);
    EXPECT_EQ(*highs.rbegin(), 84);
    EXPECT_EQ(*mids.begin(), 50);
    EXPECT_EQ(*mids.rbegin(), 64);
    EXPECT_EQ(*lows.begin(), 30);
    EXPECT_EQ(*lows.rbegin(), 44);
}

TEST(Recruit, PremiumStatsHaveTwoStrongOnesFromHigherRanges) {
    GameWorld g;
    buildLeaderList(g);
    std::map<int, int> bySurnameStat; // 1: the first strong stat gave the surname, 2: the second
    int lowest = 100, highest = 0;
    for (auto* gen : candidates<GenRandomPremiumPlayer>(g, "GenRandomPremiumPlayer", 200)) {
        // The premium ranges lie five above the ordinary strong range, ten above the middle one
        // and fifteen above the low one. There are two stats in each role instead of one, two and
        // three.
        for (int s : {gen->chooseHighStat1, gen->chooseHighStat2})
            EXPECT_TRUE(gen->statByNumber(s) >= 75 && gen->statByNumber(s) < 90);
        for (int s : {gen->chooseMidStat1, gen->chooseMidStat2})
            EXPECT_TRUE(gen->statByNumber(s) >= 60 && gen->statByNumber(s) < 75);
        for (int s : {gen->chooseLowStat1, gen->chooseLowStat2})
            EXPECT_TRUE(gen->statByNumber(s) >= 45 && gen->statByNumber(s) < 60);
        for (int v : statsOf(*gen)) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The premium surname follows one of the two strong stats: 49 + 3 per stat + 0..2.
        const int s = gen->playerSurname;
        // Stat 1 owns surnames 49 to 51 and stat 6 owns 64 to 66. The ranges of different stats do
        // not overlap, so a surname fits at most one of the two strong stats and the tally below
        // is unambiguous.
        auto fits = [&](int stat) { return s >= 49 + 3 * (stat - 1) && s <= 51 + 3 * (stat - 1); };
        EXPECT_TRUE(fits(gen->chooseHighStat1) || fits(gen->chooseHighStat2)) << "surname " << s;
        ++bySurnameStat[fits(gen->chooseHighStat1) ? 1 : 2];
    }
    // The lowest weak value and the highest strong value over all candidates; 90, the bound of the
    // strong range, is not reached.
    EXPECT_EQ(lowest, 45);
    EXPECT_EQ(highest, 89);
    // An even choice would give about 100 of the 200 to each stat, so 60 leaves wide room for
    // chance and still catches a choice that favours one side.
    EXPECT_GT(bySurnameStat[1], 60) << "either strong stat can give the surname";
    EXPECT_GT(bySurnameStat[2], 60);
}

TEST(Recruit, TheSurnameFitsTheStrongestStatOrNowAndThenTheWeakest) {
    GameWorld g;
    buildLeaderList(g);
    int weakest = 0, strongest = 0;
    std::set<int> appealSurnames;
    for (auto* gen : candidates<GenRandomPlayer>(g, "GenRandomPlayer", 600)) {
        const int s = gen->playerSurname;
        // The surname alone tells which rule was used. Surnames for the strongest stat end at 17
        // and those for the weakest begin at 18, the lower edge around base 19.
        if (s >= 18) {
            // Weakest: the smallest stat number among the low roles; base 19 + 3 per stat, +-1.
            const int low =
                std::min({gen->chooseLowStat1, gen->chooseLowStat2, gen->chooseLowStat3});
            // For stat 1 the base is 19, giving 18 to 20; for stat 6 it is 34, giving 33 to 35.
            const int base = 19 + 3 * (low - 1);
            EXPECT_TRUE(s >= base - 1 && s <= base + 1) << "surname " << s << " for stat " << low;
            ++weakest;
            continue;
        }
        ++strongest;
        const int high = gen->chooseHighStat;
        // Appeal is the one stat whose surnames depend on the gender, so the gender must be
        // settled before the surname is chosen.
        if (high == RecruitCandidate::appeal) {
            appealSurnames.insert(s);
            EXPECT_TRUE(s == 14 || s == (gen->playerGender == 1 ? 12 : 13))
                << "surname " << s << " gender " << gen->playerGender;
        } else {
            // Each strong stat has three surnames in a row: stat 2 starts at 3 and covers 3 to 5,
            // and health covers 15 to 17.
            const int first = high == RecruitCandidate::health ? 15 : 3 * (high - 1);
            EXPECT_TRUE(s >= first && s <= first + 2) << "surname " << s << " for stat " << high;
        }
    }
    // One third of 600 is 200. The bounds lie 60 away on either side, about five standard
    // deviations, so chance alone hardly breaks them.
    EXPECT_GT(weakest, 140) << "about one in three follows the weakest stat";
    EXPECT_LT(weakest, 260);
    EXPECT_GT(strongest, 340);
    EXPECT_TRUE(appealSurnames.count(14) && appealSurnames.count(12) && appealSurnames.count(13))
        << "appeal gives 14 for anyone, else 12 for women and 13 for men";
}

TEST(Recruit, TheSlotShowsTheCandidateAndChoosingMakesTheNextLeader) {
    GameWorld g;
    buildLeaderList(g);
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}]})");
    // The order is a contract: the candidate fills its changes by position, and the comparison at
    // the end uses the same index for the type and for the expected number.
    const char* types[] = {"leadership", "smarts", "charisma", "luck",  "appeal",
                           "health",     "name",   "surname",  "gender"};
    std::string changes;
    // Each type gets a value object to receive the change and an entry in the change list. The
    // entries carry no number of their own, as the candidate supplies it.
    for (const char* type : types) {
        g.build(std::string(R"({"name": ")") + type +
                R"(", "components": [{"type": "ValueScript", "valueType": ")" + type +
                R"(", "limits": {"min": 0, "max": 100, "randomMin": 0, "randomMax": 0}}]})");
        changes += std::string(changes.empty() ? "" : ", ") +
                   R"({"modificationType": "set", "modifier": ")" + type + "\"}";
    }
    g.build(R"({"name": "UI", "children": [{"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Luck", "components": [{"type": "Text"}]},
        {"name": "LuckBar", "components": [{"type": "Slider"}]}]})");
    g.frames(1); // the values register
    auto* gen = candidates<GenRandomPlayer>(
        g, "GenRandomPlayer", 1,
        R"(, "textPlayerFullName": "/UI/Name#Text", "textLuck": "/UI/Luck#Text",
        "sliderLuck": "/UI/LuckBar#Slider", "valuesToChange": [)" +
            changes + "]")[0];
    const std::string shown = g.world->find("/UI/Name")->getComponent<platform::Text>()->text;
    EXPECT_EQ(shown,
              "n" + std::to_string(gen->playerName) + " s" + std::to_string(gen->playerSurname));
    EXPECT_EQ(g.world->find("/UI/Luck")->getComponent<platform::Text>()->text,
              std::to_string(gen->statLuck));
    // The slider takes a fraction and the text the plain number: a luck of 57 shows as "57" and
    // 0.57.
    EXPECT_FLOAT_EQ(g.world->find("/UI/LuckBar")->getComponent<platform::Slider>()->value(),
                    gen->statLuck / 100.0f);

    // Applies the nine changes to the registered values, whose results are then read from the
    // store under the type's own name. The numbers fit the limits of 0 to 100, so clamping does
    // not alter them.
    gen->SaveCharacter();
    std::vector<int> expected = statsOf(*gen);
    // Name, surname and gender follow the six stats, completing the order of `types`.
    expected.insert(expected.end(), {gen->playerName, gen->playerSurname, gen->playerGender});
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(SecurePlayerPrefs::GetFloat(types[i]), static_cast<float>(expected[i]))
            << types[i];
}

TEST(Recruit, AShortChangeListOrStatListIsToldAndNothingBreaks) {
    GameWorld g;
    buildLeaderList(g);
    // Both lists are too short here: two stat numbers where six are needed, and one change where
    // nine are. The candidate must still start and draw its stats.
    auto* gen = candidates<GenRandomPlayer>(
        g, "GenRandomPlayer", 1,
        R"(, "statNumbersList": [0, 1], "valuesToChange": [{"modificationType": "set", "modifier": "luck"}])")
        [0];
    EXPECT_TRUE(
        loggedStart(g, "GenRandomPlayer: '/Slot0' has statNumbersList of 2 entries, not 6"));
    EXPECT_TRUE(loggedStart(g, "GenRandomPlayer: '/Slot0' has 1 entries in valuesToChange, not 9"));
    // Without a usable list there is no shuffle, so the strong role falls to stat 1.
    EXPECT_EQ(gen->chooseHighStat, 1) << "the stats keep their order";
    // The first entry receives the leadership number although its modifier names luck. This shows
    // that the entries are filled by position and not by what they modify.
    EXPECT_FLOAT_EQ(gen->valuesToChange[0].valueSet, static_cast<float>(gen->statLeadership));
}
