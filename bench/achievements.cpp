// Benchmarks of the default game's achievements in its running scene: one counted up (every
// counter re-read from the secure store, the one counted saved, the stage objects and the
// progress text refreshed), and one raised to a number it already has (the re-read and the save
// alone). A fall counts one of these, and the game-over step has the time of a frame for all it
// does.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/world/World.hpp"
#include "progression/AchievementsScript.hpp"

#include "DefaultGameWorld.hpp"

using namespace holdout;

namespace {

// The default game a second into a reign.
class RunningGame : public bench::RunningDefaultGame {
public:
    RunningGame() : RunningDefaultGame(60) {}
    AchievementsScript* achievements() const { return AchievementsScript::instance(); }
};

void CountAnAchievementUp(benchmark::State& state) {
    RunningGame game;
    AchievementsScript* achievements = game.achievements();
    if (!achievements || achievements->achievements.size() < 20)
        state.SkipWithError("the default game has no achievements");
    for (auto _ : state)
        achievements->addAchievement(AchievementsScript::achievementTyp::deathSoldiersLow);
    state.counters["achievements"] = static_cast<double>(achievements->achievements.size());
}
BENCHMARK(CountAnAchievementUp);

void RaiseAnAchievementToItsCount(benchmark::State& state) {
    RunningGame game;
    AchievementsScript* achievements = game.achievements();
    if (!achievements) state.SkipWithError("the default game has no achievements");
    for (auto _ : state)
        achievements->setAchievementCounter(AchievementsScript::achievementTyp::ruleDays, 0);
}
BENCHMARK(RaiseAnAchievementToItsCount);

} // namespace
