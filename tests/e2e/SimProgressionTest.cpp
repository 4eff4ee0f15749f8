// holdout sim's progression figures on the default game: one player's experience is the score of
// every reign (a point a day, the last reign included), the levels reached are in order and end
// at the player's level, and short careers each start again at level 1.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

holdout::platform::Json sim(const std::string& args) {
    auto r = runHoldout("sim --policy balanced --threads 1 --seed 3 --json " + args);
    EXPECT_EQ(r.status, 0) << r.output;
    auto json = holdout::platform::parseJson(r.output);
    return json ? *json : holdout::platform::Json();
}

} // namespace

TEST(SimProgression, OnePlayersExperienceIsEveryReignsScoreAndTheLevelsComeInOrder) {
    const auto one = sim("--reigns 30 --career 0");
    ASSERT_TRUE(one.contains("progression")) << one.dump();
    const auto& p = one["progression"];
    EXPECT_EQ(p["players"], 1);
    EXPECT_NEAR(p["experience"]["mean"].get<double>(), one["reignDays"]["mean"].get<double>() * 30,
                0.5)
        << "the experience after the career is the days of all its reigns";
    int previousLevel = 1, previousPlayers = 1;
    double previousReigns = 0;
    for (const auto& [level, tally] : p["levelsReached"].items()) {
        const int l = std::stoi(level);
        EXPECT_EQ(l, previousLevel + 1) << "levels are reached one after another";
        EXPECT_LE(tally["players"].get<int>(), previousPlayers);
        EXPECT_GE(tally["meanReigns"].get<double>(), previousReigns) << level;
        previousLevel = l;
        previousPlayers = tally["players"].get<int>();
        previousReigns = tally["meanReigns"].get<double>();
    }
    EXPECT_EQ(p["level"]["mean"].get<double>(), previousLevel)
        << "the last level reached is the player's";
    EXPECT_GE(previousLevel, 3) << "thirty balanced reigns bring a few levels";

    // Ten careers of three reigns: each player starts again with a fresh save.
    const auto many = sim("--reigns 30 --career 3");
    EXPECT_EQ(many["progression"]["players"], 10);
    EXPECT_EQ(many["progression"]["reignsPerPlayer"]["median"], 3);
    EXPECT_LT(many["progression"]["level"]["mean"].get<double>(), p["level"]["mean"].get<double>());
    for (const auto& [level, tally] : many["progression"]["levelsReached"].items())
        EXPECT_LE(tally["meanReigns"].get<double>(), 3.0) << level;
}

// Between reigns the simulated player picks the next leader from the recruits, as a player must:
// every reign but a career's last is followed by a pick.
TEST(SimProgression, EveryReignButACareersLastIsFollowedByARecruitPicked) {
    const auto run = sim("--reigns 12 --career 4");
    EXPECT_EQ(run["reigns"], 12);
    EXPECT_GE(run["recruitsChosen"].get<int>(), 12 - 3) << run.dump();
    EXPECT_LE(run["recruitsChosen"].get<int>(), 12);
}
