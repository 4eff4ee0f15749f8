// The default game's story falls, crisis chains and eras, played headless: a crisis chain played
// to its end, card by card, ends the reign with its own fall (its text on the fallen camp and as
// the log's last line before the archive entry), a chain's way out ends it without a fall, the
// deck's eras open with the days of a reign, and the simulator counts exactly the values that end
// a reign.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// The cards shown in a transcript, in order.
std::vector<std::string> shownCards(const std::vector<Json>& lines) {
    std::vector<std::string> out;
    for (auto& l : ofType(lines, "cardSpawned"))
        out.push_back(l["card"]);
    return out;
}

// The opening cards (the fallback, the camp's naming) answered, so the next draw is the deck's.
const char* opening =
    "wait 4\ncall /Deck#CardStack.leftSwipe\nwait 60\ncall /Deck#CardStack.leftSwipe\nwait 60\n";

} // namespace

TEST(StoryFalls, EachChainPlayedToItsEndEndsTheReignWithItsOwnFall) {
    struct Case {
        const char* value;
        const char* cards[3]; // the chain's first card (dealt), its middle one and its last
        const char* fallText;
    } cases[] = {
        {"hasBeenBitten", {"card_bite_hidden", "card_bite_fever", "card_bite_last"}, "fallen_bitten"},
        {"currentMaskedViper", {"card_viper_stranger", "card_viper_keys", "card_viper_night"}, "fallen_betrayed"},
        {"currentZombieGroup", {"card_dig_scratching", "card_dig_bulge", "card_dig_breach"}, "fallen_overrun"},
        {"war", {"card_war_tribute", "card_war_field", "card_war_assault"}, "fallen_red_hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        // The first card dealt on the first day it may come; each risky answer (right) raises
        // the chain's value a step, the high-priority card of that step comes next, and the last
        // card's risky answer takes the value past its top.
        std::string script = std::string(opening) +
                             "call /Values/daysCurrentPlayer#ValueScript.setValue 20\ndeal " + c.cards[0] +
                             "\ncall /Deck#CardStack.leftSwipe\nwait 60\n";
        for (int step = 0; step < 3; ++step)
            script += std::string("expect card ") + c.cards[step] + "\nexpect /Values/" + c.value +
                      "#ValueScript.value == " + std::to_string(step) +
                      "\ncall /Deck#CardStack.rightSwipe\nwait 60\n";
        script += std::string("expect gameOver\nexpect /Canvas/Fallen/Causes/") + c.value +
                  "_OnMax#CanvasGroup.alpha == 1\n"
                  "expect /Canvas/Fallen/Causes/soldiers_OnMin#CanvasGroup.alpha == 0\n";
        auto r = runHoldout("run -q --seed 5 --prefs '" + dir.file("s.sqlite") + "' --script '" +
                            dir.write("fall.txt", script) + "' --transcript '" + dir.file("t.jsonl") + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        auto lines = readTranscript(dir.file("t.jsonl"));
        ASSERT_EQ(ofType(lines, "gameOver").size(), 1u);
        // The fall's text is the reign's last log line when the archive takes the log.
        auto archived = ofType(lines, "archive");
        ASSERT_EQ(archived.size(), 1u);
        std::string lastLine;
        for (auto& l : ofType(lines, "gameLog"))
            if (l["frame"].get<int>() <= archived[0]["frame"].get<int>()) lastLine = l["text"];
        EXPECT_EQ(lastLine, c.fallText);
        // Only the story value left its range: no meter was at a limit.
        for (auto& v : ofType(lines, "value"))
            for (const char* meter : {"soldiers", "followers", "elders", "resources"})
                if (v["valueType"] == meter) {
                    EXPECT_GT(v["new"].get<float>(), 0) << meter;
                }
    }
}

TEST(StoryFalls, AChainsWayOutEndsItWithoutAFall) {
    TempDir dir;
    // The scout taken at his word, then sat with through the fever: the bite's last card comes,
    // and its way out (the arm) costs the guard, ends the chain and leaves the reign running.
    std::string script = std::string(opening) + "call /Values/daysCurrentPlayer#ValueScript.setValue 20\n" +
                         "deal card_bite_hidden\ncall /Deck#CardStack.leftSwipe\nwait 60\n" +
                         "call /Deck#CardStack.rightSwipe\nwait 60\nexpect card card_bite_fever\n" +
                         "call /Deck#CardStack.rightSwipe\nwait 60\nexpect card card_bite_last\n" +
                         "expect /Values/hasBeenBitten#ValueScript.value == 2\n" +
                         "call /Deck#CardStack.leftSwipe\nwait 60\n" +
                         "expect /Values/hasBeenBitten#ValueScript.value == 2\n";
    auto r =
        runHoldout("run -q --seed 5 --prefs :memory: --script '" + dir.write("chain.txt", script) +
                   "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_TRUE(ofType(lines, "gameOver").empty());
    auto cards = shownCards(lines);
    ASSERT_GE(cards.size(), 5u);
    EXPECT_NE(cards.back(), "card_bite_last") << "the last card is drawn once a reign";
    bool logged = false;
    for (auto& l : ofType(lines, "gameLog"))
        logged = logged || l["text"] == "bite_last_log";
    EXPECT_TRUE(logged) << "the way out is told in the reign's log";
}

TEST(StoryFalls, TheErasOpenWithTheDaysOfAReign) {
    // Many draws at a given day of the reign: the second season's cards from day 30, the long
    // winter's from day 60, neither before.
    const std::set<std::string> secondSeason = {
        "card_era_picked_clean", "card_era_nursery",       "card_era_rotten_posts",
        "card_era_names",        "card_era_young_vote",    "card_era_cure_rumour",
        "card_era_council_split", "card_era_last_founder"};
    const std::set<std::string> longWinter = {
        "card_era_legend",     "card_era_tired_guard", "card_era_heir",        "card_era_wild_wheat",
        "card_era_dry_dead",   "card_era_coast_lights", "card_era_winter_cough"};
    struct Case {
        int day;
        bool second, winter;
    } cases[] = {{25, false, false}, {40, true, false}, {65, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        TempDir dir;
        std::string script = "wait 4\n";
        for (int i = 0; i < 300; ++i)
            script += "call /Values/daysCurrentPlayer#ValueScript.setValue " +
                      std::to_string(c.day) + "\ncall /Deck#CardStack.newCard\nwait 1\n";
        auto r = runHoldout("run -q --seed 2 --prefs :memory: --script '" +
                            dir.write("era.txt", script) + "' --transcript '" +
                            dir.file("t.jsonl") + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        int second = 0, winter = 0;
        for (const std::string& card : shownCards(readTranscript(dir.file("t.jsonl")))) {
            second += secondSeason.count(card);
            winter += longWinter.count(card);
        }
        EXPECT_EQ(second > 0, c.second) << second << " second-season cards";
        EXPECT_EQ(winter > 0, c.winter) << winter << " long-winter cards";
    }
}

TEST(SimCommand, TheMetersAreTheValuesWhoseLimitsEndAReign) {
    // Map goals and the ration week have limit lists too, but reaching them is play, not a fall:
    // the balanced policy does not steer them and no reign is put down to them.
    auto r = runHoldout("sim --reigns 30 --threads 1 --seed 3 --json");
    ASSERT_EQ(r.status, 0) << r.output;
    auto j = holdout::platform::parseJson(r.output);
    ASSERT_TRUE(j);
    std::set<std::string> meters;
    for (auto& [card, effect] : (*j)["effects"].items())
        for (auto& [meter, change] : effect["meanChange"].items())
            meters.insert(meter);
    EXPECT_EQ(meters, (std::set<std::string>{"soldiers", "followers", "elders", "resources",
                                             "hasBeenBitten", "currentMaskedViper",
                                             "currentZombieGroup", "war"}));
    for (auto& [cause, count] : (*j)["causes"].items()) {
        std::string value = cause.substr(0, cause.find(' '));
        EXPECT_TRUE(meters.count(value)) << cause;
    }
}
