// Benchmarks of the default game's achievements in its running scene: one counted up (every
// counter re-read from the secure store, the one counted saved, the stage objects and the
// progress text refreshed), and one raised to a number it already has (the re-read and the save
// alone). A fall counts one of these, and the game-over step has the time of a frame for all it
// does.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/world/World.hpp"
#include "progression/AchievementsScript.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;

namespace {

// The default game a second into a reign.
class RunningGame {
public:
    RunningGame() {
        GameTypes::registerAll();
        platform::WorldOptions options;
        options.contentDir = HOLDOUT_DEFAULT_CONTENT;
        options.consoleLog = false;
        world_ = std::make_unique<platform::World>(std::move(options));
        scope_ = std::make_unique<platform::World::Scope>(*world_);
        world_->log().setCaptureLimit(64);
        world_->loadScene("Game");
        for (int i = 0; i < 60; ++i)
            world_->step(1.0f / 60.0f);
    }
    AchievementsScript* achievements() const { return AchievementsScript::instance(); }

private:
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<platform::World::Scope> scope_;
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
