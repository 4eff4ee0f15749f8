// The default game's story characters played headless: the reign's start picks two of them (the
// first odd and the first even one on the road or met), only the picked characters' cards can be
// drawn, an answer in one reign decides which of the character's cards the next reign offers,
// a best friend, a lover or a spouse changes how an answer plays out (a lover may leave), and
// the close of an arc puts the next character of its walk on the road for the reign after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// Whether `card` is a candidate of the draw in the `nth` explanation of a transcript.
bool candidate(const std::vector<Json>& lines, const std::string& card, int nth) {
    auto explained = ofType(lines, "explain");
    if (nth >= static_cast<int>(explained.size())) {
        ADD_FAILURE() << "no explanation " << nth;
        return false;
    }
    for (const Json& c : explained[static_cast<std::size_t>(nth)]["cards"])
        if (c["card"] == card) return c["candidate"].get<bool>();
    ADD_FAILURE() << card << " is not in the deck";
    return false;
}

float inspectedValue(const std::vector<Json>& lines, const std::string& path, int nth = 0) {
    const Json* e = inspected(lines, path, nth);
    if (!e) {
        ADD_FAILURE() << "no inspect of " << path;
        return -1;
    }
    return (*e)["component"]["fields"]["value"].get<float>();
}

// The card shown next, whatever the draw would take, answered with `swipe` ("leftSwipe" or
// "rightSwipe").
std::string answer(const std::string& card, const std::string& swipe) {
    return "deal " + card + "\ncall /Deck#CardStack.newCard\nwait 2\nexpect card " + card +
           "\nwait 30\ncall /Deck#CardStack." + swipe + "\nwait 60\n";
}

// Ends the reign and starts the next one over the same store.
const std::string nextReign = "call /GameState#GameStateManager.executeGameover\nwait 5\n"
                              "restart\nwait 4\n";

} // namespace

TEST(StoryCharactersRun, OnlyThePickedCharactersCardsCanBeDrawn) {
    TempDir dir;
    // A first start: Mara (1) and Ezra (2) are on the road, Ines (3) and Jonah (5) not yet.
    // Then Mara's arc is closed and Ines and Jonah are put on the road: the next start picks
    // Ines, the first odd one, and leaves Jonah waiting behind her.
    auto lines = runScript(dir, "picks",
                           "wait 4\nexplain\n"
                           "inspect /Story/storyChoice1#ValueScript\n"
                           "inspect /Story/storyChoice2#ValueScript\n"
                           "call /Values/character1#ValueScript.setValue 4\n"
                           "call /Values/character3#ValueScript.setValue 2\n"
                           "call /Values/character5#ValueScript.setValue 2\n"
                           "wait 1\nrestart\nwait 4\nexplain\n"
                           "inspect /Story/storyChoice1#ValueScript\n"
                           "inspect /Story/storyChoice2#ValueScript\n");
    EXPECT_EQ(inspectedValue(lines, "/Story/storyChoice1#ValueScript"), 1);
    EXPECT_EQ(inspectedValue(lines, "/Story/storyChoice2#ValueScript"), 2);
    EXPECT_EQ(inspectedValue(lines, "/Story/storyChoice1#ValueScript", 1), 3);
    EXPECT_EQ(inspectedValue(lines, "/Story/storyChoice2#ValueScript", 1), 2);

    struct Case {
        const char* card;
        bool first, second;
    } cases[] = {
        {"card_mara_meet", true, false},  {"card_ezra_meet", true, true},
        {"card_ines_meet", false, true},  {"card_jonah_meet", false, false},
        {"card_mara_ask", false, false},  {"card_mara_friend", false, false},
        {"card_vera_meet", false, false}, {"card_noor_meet", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(candidate(lines, c.card, 0), c.first) << c.card << " in the first reign";
        EXPECT_EQ(candidate(lines, c.card, 1), c.second) << c.card << " after the restart";
    }
}

TEST(StoryCharactersRun, TheMeetingAnswerDecidesTheNextReignsCard) {
    // Welcomed, Mara comes back with her request; turned away, she comes back as a rival.
    struct Case {
        const char* swipe;
        const char* word;
        float status;
        const char* offered;
        const char* notOffered;
    } cases[] = {
        {"rightSwipe", "welcomed", 3, "card_mara_ask", "card_mara_foe"},
        {"leftSwipe", "foe", 3.5f, "card_mara_foe", "card_mara_ask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swipe);
        TempDir dir;
        auto lines = runScript(dir, "meet",
                               "wait 4\n" + answer("card_mara_meet", c.swipe) + nextReign +
                                   "explain\ninspect /Values/character1#ValueScript\n");
        bool written = false;
        for (const Json& d : ofType(lines, "dictionary"))
            if (d["key"] == "story_mara") written = d["value"] == c.word;
        EXPECT_TRUE(written) << "the answer is kept under story_mara";
        EXPECT_EQ(inspectedValue(lines, "/Values/character1#ValueScript"), c.status);
        EXPECT_TRUE(candidate(lines, c.offered, 0));
        EXPECT_FALSE(candidate(lines, c.notOffered, 0));
        EXPECT_FALSE(candidate(lines, "card_mara_meet", 0)) << "met once";
    }
}

TEST(StoryCharactersRun, ABestFriendChangesTheReturnAndTheCloseWakesTheNextCharacter) {
    const std::string arc = "wait 4\n" + answer("card_mara_meet", "rightSwipe") +
                            answer("card_mara_ask", "rightSwipe") + nextReign;
    // The return as a friend, answered the same way without and with a best friend.
    struct Case {
        int bestFriend;
        const char* log;
    } cases[] = {{0, "log_mara_friend_right"}, {4, "log_mara_friend_right_friend"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bestFriend);
        TempDir dir;
        auto lines = runScript(
            dir, "arc",
            arc + "call /Values/hasBestFriend#ValueScript.setValue " +
                std::to_string(c.bestFriend) + "\nwait 1\nexplain\n" +
                answer("card_mara_friend", "rightSwipe") +
                "inspect /Values/character1#ValueScript\ninspect /Values/character3#ValueScript\n" +
                nextReign + "explain\ninspect /Story/storyChoice1#ValueScript\n");
        EXPECT_TRUE(candidate(lines, "card_mara_friend", 0))
            << "the return comes in the next reign";
        auto logs = ofType(lines, "gameLog");
        ASSERT_FALSE(logs.empty());
        bool found = false;
        for (const Json& l : logs)
            found = found || l["text"] == c.log;
        EXPECT_TRUE(found) << c.log;
        EXPECT_EQ(inspectedValue(lines, "/Values/character1#ValueScript"), 4) << "closed";
        EXPECT_EQ(inspectedValue(lines, "/Values/character3#ValueScript"), 2) << "on the road";
        EXPECT_EQ(inspectedValue(lines, "/Story/storyChoice1#ValueScript"), 3);
        EXPECT_TRUE(candidate(lines, "card_ines_meet", 1));
        EXPECT_FALSE(candidate(lines, "card_mara_friend", 1));
    }
}

TEST(StoryCharactersRun, ALoverOrASpouseChangesTheAnswersOutcome) {
    // The cards are dealt whatever their arc's state: only the relationship decides the branch.
    struct Case {
        const char* card;
        const char* swipe;
        const char* relationship;
        int partner;
        const char* log;
        int partnerAfter;
    } cases[] = {
        {"card_noor_ask", "rightSwipe", "hasLover", 3, "log_noor_ask_right_lover", 0},
        {"card_noor_ask", "rightSwipe", "hasLover", 0, "log_noor_ask_right", 0},
        {"card_noor_ask", "leftSwipe", "hasLover", 3, "log_noor_ask_left", 3},
        {"card_amos_foe", "rightSwipe", "hasSpouse", 2, "log_amos_foe_right_spouse", 2},
        {"card_amos_foe", "rightSwipe", "hasSpouse", 0, "log_amos_foe_right", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + c.swipe + " " + std::to_string(c.partner));
        TempDir dir;
        const std::string value = std::string("/Values/") + c.relationship + "#ValueScript";
        auto lines =
            runScript(dir, "partner",
                      "wait 4\ncall " + value + ".setValue " + std::to_string(c.partner) +
                          "\nwait 1\n" + answer(c.card, c.swipe) + "inspect " + value + "\n");
        bool found = false;
        for (const Json& l : ofType(lines, "gameLog"))
            found = found || l["text"] == c.log;
        EXPECT_TRUE(found) << c.log;
        EXPECT_EQ(inspectedValue(lines, value), c.partnerAfter);
    }
}
