// The deck end to end: `holdout run` over a small fixture deck draws by its rules, and the draw
// counts, blocks and the shown card survive a restart of the application; a stored count that
// cannot be read is told, never the end of the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

TEST(DeckRun, DrawRulesHoldAcrossARestart) {
    TempDir dir;
    std::string draws;
    for (int i = 0; i < 8; ++i) draws += "call /Table/Deck#CardStack.newCard\nwait 1\n";
    std::string script = "wait 4\n" + draws + "restart\nwait 4\n" + draws;
    auto r = runHoldout("run -q --scene Rules --content '" HOLDOUT_TEST_FIXTURES "/deck' --prefs '" + dir.file("s.sqlite") +
                        "' --script '" + dir.write("rules.txt", script) + "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    std::vector<std::string> cards, reasons;
    for (auto& l : ofType(lines, "cardSpawned")) {
        cards.push_back(l["card"]);
        reasons.push_back(l["reason"]);
    }
    ASSERT_EQ(cards.size(), 17u); // 8 draws, the restore, 8 draws
    EXPECT_EQ(reasons[8], "restore");
    EXPECT_EQ(cards[8], cards[7]) << "the shown card comes back after the restart";
    cards.erase(cards.begin() + 8);
    reasons.erase(reasons.begin() + 8);
    EXPECT_EQ(cards[0], "hpOnce");
    EXPECT_EQ(reasons[0], "highPriority");
    EXPECT_EQ(std::count(cards.begin(), cards.end(), "hpOnce"), 1);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), "twice"), 2) << "two draws per reign, the restart included";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] != "blocker") continue;
        for (std::size_t k = i + 1; k < std::min(cards.size(), i + 3); ++k) {
            EXPECT_NE(cards[k], "blocker") << "draw " << k << " follows a blocker draw at " << i;
        }
    }
    EXPECT_GT(std::count(cards.begin(), cards.end(), "fallback"), 0);
    EXPECT_GT(std::count(cards.begin(), cards.end(), "blocker"), 1);
    // Counting: every spawn of a deck card raised its count; the fallback is outside the deck.
    int notFound = 0;
    for (auto& l : ofType(lines, "log"))
        if (l["text"] == "Card was not found in stack. Card index couln't be saved.") ++notFound;
    EXPECT_EQ(notFound, std::count(cards.begin(), cards.end(), "fallback"));
}

TEST(DeckRun, ACardAnsweredBeforeARestartNeverComesBack) {
    // The application restarts while the answered card flies out: its result stays applied
    // once, and the next card of the deck is drawn in its place.
    struct Case {
        const char* answer;
        float once;  // soldiers after ping's answer
        float after; // and after answering the card shown after the restart (pong)
    } cases[] = {{"leftSwipe", 59, 49}, {"additionalChoices 0", 57, 27}};
    for (const Case& c : cases) {
        TempDir dir;
        std::string script = std::string("wait 4\ncall /Table/Deck#CardStack.newCard\nwait 1\n") +
                             "call /Table/Deck#CardStack." + c.answer +
                             "\nwait 2\nrestart\nwait 4\n" +
                             "inspect /Values/soldiers#ValueScript\ncall /Table/Deck#CardStack." +
                             c.answer + "\nwait 1\ninspect /Values/soldiers#ValueScript\n";
        auto r = runHoldout(
            "run -q --scene Answers --content '" HOLDOUT_TEST_FIXTURES "/deck' --prefs '" +
            dir.file("s.sqlite") + "' --script '" + dir.write("answers.txt", script) +
            "' --transcript '" + dir.file("t.jsonl") + "'");
        ASSERT_EQ(r.status, 0) << c.answer << "\n" << r.output;
        auto lines = readTranscript(dir.file("t.jsonl"));
        auto restartAt = std::find_if(lines.begin(), lines.end(),
                                      [](const Json& l) { return l["type"] == "restart"; });
        ASSERT_NE(restartAt, lines.end());
        std::vector<Json> after(restartAt + 1, lines.end());
        auto spawned = ofType(after, "cardSpawned");
        ASSERT_FALSE(spawned.empty()) << c.answer;
        EXPECT_EQ(spawned[0]["card"], "pong") << c.answer;
        EXPECT_NE(spawned[0]["reason"], "restore") << c.answer;
        auto inspections = ofType(after, "inspect");
        ASSERT_EQ(inspections.size(), 2u) << c.answer;
        EXPECT_EQ(inspections[0]["component"]["fields"]["value"].get<float>(), c.once) << c.answer;
        EXPECT_EQ(inspections[1]["component"]["fields"]["value"].get<float>(), c.after) << c.answer;
    }
}

TEST(DeckRun, AStoredCountThatCannotBeReadIsToldAtStartAndTheGameGoesOn) {
    // Written into the save by another version or by hand: it must not end every start.
    TempDir dir;
    const std::string store = dir.file("s.sqlite");
    for (const char* key : {"drawCnt", "blockCnt", "Cind"}) {
        auto set = runHoldout("prefs --prefs '" + store + "' set " + key + R"( '{"cnt":[{"drawCnt":[1e999]}],"groupIndex":1e999}')");
        ASSERT_EQ(set.status, 0) << set.output;
    }
    for (int start = 0; start < 2; ++start) {
        auto r = runHoldout("run --prefs '" + store + "' --frames 30");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("CardStack: the stored 'drawCnt' could not be read"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("CardStack: the stored 'blockCnt' could not be read"), std::string::npos) << r.output;
    }
}
