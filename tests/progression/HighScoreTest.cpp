// Scores and score tables: the weighted score with its counters, rounding and experience; the
// table's key by source and order, its three orders with the cap rule, the stored record, the
// rows of an empty table, the leader's name and country in an entry, and the game over that
// fills every table before its game-over list runs.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/GameStateManager.hpp"
#include "platform/record/Record.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/HighScoreNameLinker.hpp"
#include "progression/HighScoreNameLinkerGroup.hpp"
#include "progression/scoreCalculator.hpp"
#include "progression/scoreCounter.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using Sorting = HighScoreNameLinker::hsnSorting;

namespace {

// Values register during a frame, so a test runs g.frames() before its first call here. The
// callers use the returned pointer without checking it, so ask only for a kind that buildValues or
// the test itself has built.
ValueScript* value(valueDefinitions::values v) {
    return valueManager::instance()->getFirstFittingValue(v);
}

// A value registry with days and health, registered after one frame.
void buildValues(GameWorld& g) {
    // Both random ends are 0, so nothing here is left to chance, and the day counts the tests set
    // stay well inside the limit of 100000.
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "days", "components": [{"type": "ValueScript", "valueType": "days",
          "limits": {"min": 0, "max": 100000, "randomMin": 0, "randomMax": 0}}]},
        {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
          "limits": {"min": 0, "max": 100, "randomMin": 0, "randomMax": 0}}]}]})");
}

// A table of `rows` display rows over the days value (or the counter "kills" when `counter`).
HighScoreNameLinker* table(GameWorld& g, const std::string& name, Sorting sort, int rows,
                           bool counter = false) {
    // Each row is a pair of references to Text components of the table's own children. Row 0 of
    // table T gives "/T/N0#Text" for the name and "/T/S0#Text" for the number.
    std::string fields;
    for (int i = 0; i < rows; ++i)
        fields += std::string(i ? "," : "") + R"({"countryNameText": "/)" + name + "/N" +
                  std::to_string(i) + R"(#Text", "highScoreText": "/)" + name + "/S" +
                  std::to_string(i) + "#Text\"}";
    // The child names must match the paths built above. Each Text starts as "x", so a row that was
    // cleared can be told from one that was never touched.
    std::string children;
    for (int i = 0; i < rows; ++i)
        children += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) +
                    R"(", "components": [{"type": "Text", "text": "x"}]}, {"name": "S)" +
                    std::to_string(i) + R"(", "components": [{"type": "Text", "text": "x"}]})";
    // The scoreCounter is added for both sources, so the "sc" path always has a component to point
    // at; only highScoreSource decides which one the table reads. The order goes in as the enum's
    // number.
    auto* object = g.build(R"({"name": ")" + name +
                           R"(", "components": [{"type": "scoreCounter", "key": "kills"},
        {"type": "HighScoreNameLinker", "highScoreSource": )" +
                           (counter ? "\"scoreCounter\"" : "\"valueScript\"") + R"(, "sc": "/)" +
                           name + R"(#scoreCounter", "valueType": "days", "highScoreSort": )" +
                           std::to_string(static_cast<int>(sort)) + R"(, "highScoreFields": [)" +
                           fields + "]}], \"children\": [" + children + "]}");
    return object->getComponent<HighScoreNameLinker>();
}

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
std::vector<int> scores(const HighScoreNameLinker& t) {
    std::vector<int> out;
    for (const auto& p : t.hsnPairs.list)
        out.push_back(p.highScore);
    return out;
}

// The path must lead to an object that has a Text; neither lookup is checked.
std::string text(GameWorld& g, const std::string& path) {
    return g.world->find(path)->getComponent<platform::Text>()->text;
}

} // namespace

// Each case puts one number in the store and a different one in the component, then shows which of
// the two the operation worked from.
TEST(ScoreCounter, EachOperationReadsTheStoreFirstExceptSetScore) {
    struct Case {
        const char* what;
        int stored;
        // The lambdas capture nothing, so they convert to plain function pointers and the cases
        // can stay a simple array.
        void (*op)(scoreCounter&);
        int kept;
    } cases[] = {
        {"increase", 7, [](scoreCounter& c) { c.increase(3); }, 10},
        {"setMaxScore below the stored", 80, [](scoreCounter& c) { c.setMaxScore(50); }, 80},
        {"setMaxScore above the stored", 80, [](scoreCounter& c) { c.setMaxScore(95); }, 95},
        {"setScore", 80, [](scoreCounter& c) { c.setScore(4); }, 4},
    };
    for (const auto& c : cases) {
        GameWorld g;
        auto* counter =
            g.build(R"({"name": "C", "components": [{"type": "scoreCounter", "key": "tally"}]})")
                ->getComponent<scoreCounter>();
        counter->score = -1; // what the component held before: every read comes from the store
        // Written after the component is built, so the component still holds -1 when the operation
        // runs. increase(3) must give 7 + 3 = 10; working from the held value it would give 2. In
        // the same way setMaxScore(50) would replace the stored 80 if it compared with -1.
        SecurePlayerPrefs::SetInt("tally", c.stored);
        c.op(*counter);
        EXPECT_EQ(SecurePlayerPrefs::GetInt("tally"), c.kept) << c.what;
        EXPECT_EQ(counter->getScore(), c.kept) << c.what;
    }
}

TEST(ScoreCounter, TheDisplayWritesTheNumberWithItsPrefixSuffixAndGroupSeparators) {
    struct Case {
        bool commas;
        int score;
        const char* shown;
    } cases[] = {{true, 12345, "Best 12,345 days"},
                 {false, 12345, "Best 12345 days"},
                 {true, 7, "Best 7 days"}};
    for (const auto& c : cases) {
        GameWorld g;
        // The store is filled before the counter is built, and a single frame is then enough for
        // the text to appear. The case with 7 shows that a number below a thousand gets no
        // separator even with commas on.
        SecurePlayerPrefs::SetInt("best", c.score);
        g.build(
            std::string(
                R"({"name": "C", "components": [{"type": "Text"}, {"type": "scoreCounter", "key": "best",
            "scoreValue": "/C#Text", "scoreValuePrefix": "Best ", "scoreValueSuffix": " days", "scoreValueUseCommas": )") +
            (c.commas ? "true" : "false") + "}]}");
        g.frames(1);
        EXPECT_EQ(text(g, "/C"), c.shown);
    }
}

// The calculation has four results that must agree: the score field, the two stored counters, the
// experience and the event. Only the counters are whole numbers; the other three keep the
// fraction.
TEST(Score, TheWeightedSumOfValuesAndCountersIsStoredAndBecomesExperience) {
    struct Case {
        float days, multiplier;
        // The first counter feeds the sum, while storedBest is the record the new score has to
        // beat. In the second case 1.25 x 2 = 2.5 is stored as 2, and the best stays at 80 because
        // 2 is lower.
        int counter, storedBest;
        float score;
        int last, best;
    } cases[] = {
        {7.5f, 2, 3, 0, 18, 18, 18},    // 7.5 x 2 + 3
        {1.25f, 2, 0, 80, 2.5f, 2, 80}, // halves round to even; a lower score keeps the best
        {0, 1, 0, 0, 0, 0, 0},          // nothing scored, no experience
    };
    for (const auto& c : cases) {
        GameWorld g;
        buildValues(g);
        SecurePlayerPrefs::SetInt("kills", c.counter);
        SecurePlayerPrefs::SetInt("best", c.storedBest);
        // One level costs 1000, far more than the largest score here, 18, so the experience gained
        // stays short of that cost.
        g.build(R"({"name": "Level", "components": [{"type": "DovelLevelUp",
            "stats": {"xpCosts": [{"fromLevel": 0, "xpCost": 1000}]}}]})");
        // The order of the three counters matters. The path "/Score#scoreCounter" names only a
        // type and stands for the first one, "kills", so a counter put before it would change what
        // is added to the sum.
        g.build(R"({"name": "Score", "components": [{"type": "scoreCounter", "key": "kills"},
            {"type": "scoreCounter", "key": "last"}, {"type": "scoreCounter", "key": "best"},
            {"type": "scoreCalculator", "scoreValues": [{"valueType": "days", "multiplier": )" +
                std::to_string(c.multiplier) + R"(}],
             "extraScores": ["/Score#scoreCounter"]}]})");
        auto* score = g.world->find("/Score")->getComponent<scoreCalculator>();
        auto counters = g.world->find("/Score")->getComponents<scoreCounter>();
        // The path form cannot tell counters of one type on the same object apart, so these two
        // are set by position: index 1 has the key "last" and index 2 the key "best". They must be
        // in place before calculateScore runs.
        score->highScore = counters[1];
        score->maxHighScore = counters[2];
        // The days value has to be registered before it can be looked up on the next line.
        g.frames(1);
        value(valueDefinitions::values::days)->setValue(c.days);
        std::vector<float> heard;
        // Subscribed before the calculation, so the single call must produce exactly one event;
        // the size check below also guards the access to heard[0].
        score->onNewScore.subscribe([&](float s) { heard.push_back(s); });
        scoreCalculator::instance()->calculateScore();
        EXPECT_FLOAT_EQ(score->score, c.score) << c.days;
        EXPECT_EQ(SecurePlayerPrefs::GetInt("last"), c.last) << c.days;
        EXPECT_EQ(SecurePlayerPrefs::GetInt("best"), c.best) << c.days;
        // The world is new for each case and experience starts at 0, so the total equals this one
        // score: 2.5 stays 2.5 here although the counter stored 2.
        EXPECT_FLOAT_EQ(DovelLevelUp::instance()->stats.XpAll, c.score)
            << "the unrounded score as experience";
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FLOAT_EQ(heard[0], c.score);
    }
}

// There is no DovelLevelUp in this world, and the calculator has neither a counter for the last
// score nor one for the best. The sum must still be made: 4 x 3 = 12.
TEST(Score, WithoutALevelTheScoreIsStillCounted) {
    GameWorld g;
    buildValues(g);
    g.build(R"({"name": "Score", "components": [{"type": "scoreCalculator",
        "scoreValues": [{"valueType": "health", "multiplier": 3}]}]})");
    g.frames(1);
    value(valueDefinitions::values::health)->setValue(4);
    scoreCalculator::instance()->calculateScore();
    EXPECT_FLOAT_EQ(scoreCalculator::instance()->score, 12);
}

// The key is the source's name, then "_HS_pair_", then a word for the order. The source's name is
// the value type for a value and the counter's own key for a counter. Two tables with the same
// source and order would therefore share one stored record.
TEST(HighScoreTable, TheKeyNamesTheSourceAndTheOrder) {
    struct Case {
        bool counter;
        int sort;
        const char* key;
    } cases[] = {
        {false, 0, "days_HS_pair_highest"},   {false, 1, "days_HS_pair_lowest"},
        {false, 2, "days_HS_pair_last"},      {true, 0, "kills_HS_pair_highest"},
        {true, 7, "kills_HS_pair_undefined"},
    };
    for (const auto& c : cases) {
        GameWorld g;
        buildValues(g);
        // Built with a valid order and changed afterwards. No frame runs, so the key compared
        // below comes from the direct call to generateSaveKey. The number 7 matches no order and
        // gives the word "undefined".
        auto* t = table(g, "T", Sorting::highest, 1, c.counter);
        t->highScoreSort = static_cast<Sorting>(c.sort); // a number no order has, too
        t->generateSaveKey();
        EXPECT_EQ(t->key, c.key);
    }
}

// Cutting to one less than the cap happens only when the cap is passed. With cap 5, adding 35
// makes six entries, 50 40 35 30 20 10, and the cut leaves 50 40 35 30. With cap 6, the seventh
// entry leaves 7 6 5 4 3.
TEST(HighScoreTable, EachOrderPlacesTheNewEntryAndTheCapCutsToOneLess) {
    struct Case {
        Sorting sort;
        int rows;
        std::vector<int> entries;
        std::vector<int> kept;
    } cases[] = {
        // Two rows: cap 5. Five entries stay; the sixth is sorted in, then the list is cut to 4.
        {Sorting::highest, 2, {30, 10, 50, 20, 40}, {50, 40, 30, 20, 10}},
        {Sorting::highest, 2, {30, 10, 50, 20, 40, 35}, {50, 40, 35, 30}},
        {Sorting::lowest, 2, {30, 10, 50, 20, 40, 5}, {5, 10, 20, 30}},
        // Three rows: cap 6. The seventh goes on top and the two oldest are dropped.
        {Sorting::lastOnTop, 3, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}},
        {Sorting::lastOnTop, 3, {1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3}},
        // One row: still at least 5.
        {Sorting::highest, 1, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3}},
    };
    for (const auto& c : cases) {
        GameWorld g;
        buildValues(g);
        auto* t = table(g, "T", c.sort, c.rows);
        g.frames(1);
        // Every entry takes the days as they stand at the moment of the call, so the value has to
        // be set before each generateHighScoreNameLink.
        for (int score : c.entries) {
            value(valueDefinitions::values::days)->setValue(static_cast<float>(score));
            t->generateHighScoreNameLink();
        }
        EXPECT_EQ(scores(*t), c.kept) << static_cast<int>(c.sort) << " with " << c.entries.size();
        // What is stored is what the table holds, and a fresh table reads it back.
        HighScoreNameLinker::C_cap stored;
        // The record is read straight from the preferences, past the table, so this checks that
        // every new entry is also saved. The size check after it keeps the loop from indexing
        // beyond the stored list.
        ASSERT_TRUE(platform::Record::fromJson(stored, g.prefs().getStringUtf8(t->key)));
        ASSERT_EQ(stored.list.size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(stored.list[i].highScore, c.kept[i]);
    }
}

TEST(HighScoreTable, TheStoredRecordHasTheNameAndScoreOfEachEntry) {
    GameWorld g;
    buildValues(g);
    // One country with one given name and one surname, and all three index values at 0, so the
    // leader can only be "Liv Berg Norway".
    g.build(R"({"name": "Leader", "components": [{"type": "CountryNameGenerator", "Countries": [
        {"listEntry": "Norway", "nameComb": [{"name": "Liv"}], "surname": ["Berg"]}]}], "children": [
        {"name": "name", "components": [{"type": "ValueScript", "valueType": "name",
          "limits": {"min": 0, "max": 10, "randomMin": 0, "randomMax": 0}}]},
        {"name": "surname", "components": [{"type": "ValueScript", "valueType": "surname",
          "limits": {"min": 0, "max": 10, "randomMin": 0, "randomMax": 0}}]},
        {"name": "country", "components": [{"type": "ValueScript", "valueType": "country",
          "limits": {"min": 0, "max": 10, "randomMin": 0, "randomMax": 0}}]}]})");
    auto* t = table(g, "T", Sorting::highest, 2);
    g.frames(3);
    value(valueDefinitions::values::days)->setValue(42.5f);
    t->generateHighScoreNameLink();
    // Compares the whole text, so the field names, their order and the spacing are all fixed.
    // Renaming a field of the record fails here, as it would leave existing saves under the old
    // name. The days 42.5 are stored as the whole number 42.
    EXPECT_EQ(g.prefs().getStringUtf8("days_HS_pair_highest"),
              R"({"list":[{"countryName":"Liv Berg Norway","highScore":42}]})");
    // The rows were cleared from "x" at the start, and adding an entry does not write to them.
    EXPECT_EQ(text(g, "/T/N0"), "") << "the rows show the new entry at the next start only";
}

// An empty table differs by source: over a value the first row shows "0", over a counter it shows
// nothing. Rows beyond the stored entries are blank in both cases.
TEST(HighScoreTable, TheRowsShowTheTableOrAnEmptyTable) {
    struct Case {
        bool counter;
        std::vector<int> stored;
        std::vector<std::string> names, numbers;
    } cases[] = {
        {false, {}, {"", "", ""}, {"0", "", ""}},
        {true, {}, {"", "", ""}, {"", "", ""}},
        {false, {12345, 7}, {"A", "B", ""}, {"12,345", "7", ""}},
    };
    for (const auto& c : cases) {
        GameWorld g;
        buildValues(g);
        // The record must be stored before the table is built, because the table loads it while
        // starting. The key is written out by hand and has to match what generateSaveKey makes for
        // the order "highest".
        if (!c.stored.empty()) {
            HighScoreNameLinker::C_cap rec;
            // Names run from "A" upwards with the index, so the entries 12345 and 7 belong to "A"
            // and "B".
            for (std::size_t i = 0; i < c.stored.size(); ++i)
                rec.list.push_back({std::string(1, static_cast<char>('A' + i)), c.stored[i]});
            g.prefs().setStringUtf8(c.counter ? "kills_HS_pair_highest" : "days_HS_pair_highest",
                                    platform::Record::toJson(rec));
        }
        table(g, "T", Sorting::highest, 3, c.counter);
        g.frames(1);
        // Two stages are checked. After one frame the "x" is gone but no entry shows yet, even
        // when one is stored; the later frames bring the content, with 12345 written as "12,345".
        EXPECT_EQ(text(g, "/T/N0"), "") << "cleared before the first frame";
        g.frames(4);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(text(g, "/T/N" + std::to_string(i)), c.names[i]) << i;
            EXPECT_EQ(text(g, "/T/S" + std::to_string(i)), c.numbers[i]) << i;
        }
    }
}

// Broken text under the key must not stop the table from starting. It runs on with an empty list,
// and the log gets at least one warning.
TEST(HighScoreTable, AStoredTableThatDoesNotParseIsReportedAndLeftAlone) {
    GameWorld g;
    buildValues(g);
    g.prefs().setStringUtf8("days_HS_pair_highest", "{not json");
    auto* t = table(g, "T", Sorting::highest, 2);
    g.frames(5);
    EXPECT_TRUE(t->hsnPairs.list.empty());
    EXPECT_GE(g.log().count(platform::LogLevel::warning), 1u);
}

TEST(HighScoreTable, TheGameOverFillsEveryTableBeforeItsGameOverList) {
    GameWorld g;
    buildValues(g);
    // Both tables read the same days but differ in order, so they save under different keys and
    // cannot overwrite each other.
    auto* best = table(g, "Best", Sorting::highest, 2);
    auto* last = table(g, "Last", Sorting::lastOnTop, 2);
    // Built after the two tables, whose components its paths refer to.
    g.build(R"({"name": "Tables", "components": [{"type": "HighScoreNameLinkerGroup",
        "hsnl": ["/Best#HighScoreNameLinker", "/Last#HighScoreNameLinker"]}]})");
    // The game-over list raises the days; the tables must hold the days from before it ran.
    g.build(R"({"name": "GameState", "components": [{"type": "GameStateManager",
        "OnGameOver": [{"call": "/Values/days#ValueScript.addValue", "arg": 5}]}]})");
    g.frames(3);
    // Set to 9 just before the end of the game. The tables must hold 9 while the value ends at 9 +
    // 5 = 14; had the list run first, they would hold 14 too.
    value(valueDefinitions::values::days)->setValue(9);
    GameStateManager::instance()->announceGameover();
    g.frames(1);
    EXPECT_EQ(value(valueDefinitions::values::days)->value, 14);
    // Exactly one entry in each table also shows that one game over adds only one entry.
    EXPECT_EQ(scores(*best), std::vector<int>{9});
    EXPECT_EQ(scores(*last), std::vector<int>{9});
}
