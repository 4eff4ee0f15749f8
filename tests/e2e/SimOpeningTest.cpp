// holdout sim's figure for a new player's opening: over the first 225 choices of each career
// (across its reigns) how many different cards were shown and the longest run of one card, in
// the JSON summary and the text.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

holdout::platform::Json sim(const std::string& args) {
    auto r = runHoldout("sim --threads 1 --json " + args);
    EXPECT_EQ(r.status, 0) << r.output;
    auto json = holdout::platform::parseJson(r.output);
    return json ? *json : holdout::platform::Json();
}

} // namespace

// One reign is shorter than the opening: the figure covers that reign's choices alone, and its
// cards are among those drawn; a long career is cut at the 225th choice.
TEST(SimOpening, CoversTheFirstChoicesOfEachCareerAcrossItsReigns) {
    const auto one = sim("--reigns 1 --career 1 --seed 2");
    ASSERT_TRUE(one.contains("firstChoices")) << one.dump();
    const auto& first = one["firstChoices"];
    EXPECT_EQ(first["choices"], 225);
    EXPECT_EQ(first["players"], 1);
    EXPECT_EQ(first["choicesSeen"]["mean"].get<double>(), one["choices"].get<double>());
    EXPECT_LE(first["fewestDistinctCards"].get<std::size_t>(), one["draws"].size());
    EXPECT_GE(first["longestRunOfOneCard"].get<int>(), 1);

    const auto career = sim("--reigns 16 --career 8 --seed 2");
    const auto& opening = career["firstChoices"];
    EXPECT_EQ(opening["players"], 2);
    ASSERT_GT(career["choices"].get<int>(), 2 * 225) << "the careers outlast the opening";
    EXPECT_EQ(opening["choicesSeen"]["median"], 225) << opening.dump();
    EXPECT_LE(opening["distinctCards"]["p90"].get<int>(), 225);

    auto text = runHoldout("sim --threads 1 --reigns 16 --career 8 --seed 2");
    EXPECT_NE(text.output.find("first 225 choices"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("longest run of one card " +
                               opening["longestRunOfOneCard"].dump()),
              std::string::npos)
        << text.output;
}

// A new player's first half hour, careful or not, never meets one card three times running, and
// shows a wide part of the default game (a deck that narrows, a block or a group that stops
// opening, falls well below this).
TEST(SimOpening, TheDefaultGamesOpeningShowsManyCardsAndNoneThreeTimesRunning) {
    for (const char* policy : {"random", "balanced"}) {
        const auto run = sim(std::string("--reigns 40 --career 20 --seed 5 --policy ") + policy);
        const auto& first = run["firstChoices"];
        EXPECT_EQ(first["players"], 2) << policy;
        EXPECT_GE(first["fewestDistinctCards"].get<int>(), 100) << policy << ": " << first.dump();
        EXPECT_LE(first["longestRunOfOneCard"].get<int>(), 2) << policy << ": " << first.dump();
    }
}
