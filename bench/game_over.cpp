// Benchmark of the default game's game-over step: the games-played counter, the reign's extremes,
// an entry in each of the three score tables, the deck reset, and the game-over list (the
// archive entry, the score turned into experience, the fallen camp's texts), over an archive
// and tables that a long career has filled. The goal is under 1 ms; the reload after it is not
// timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "flow/GameStateManager.hpp"
#include "platform/world/World.hpp"
#include "progression/SavePlayerOnGameOver.hpp"
#include "services/SecurePlayerPrefs.hpp"

#include "DefaultGameWorld.hpp"

using namespace holdout;

namespace {

void GameOverStep(benchmark::State& state) {
    auto owned = bench::defaultGameWorld();
    platform::World& world = *owned;
    platform::World::Scope scope(world);
    world.loadScene("Game");
    // A career behind the player: archived leaders, and game overs enough to fill the tables.
    for (int n = 0; n < static_cast<int>(state.range(0)); ++n) {
        SecurePlayerPrefs::SetInt(SavePlayerOnGameOver::key(n, "DayDied"), 10 * n + 9);
        SecurePlayerPrefs::SetString(SavePlayerOnGameOver::key(n, "Log"),
                                     "Day 3: the scouts came back. \n\n");
    }
    SecurePlayerPrefs::SetFloat(SavePlayerOnGameOver::countKey, static_cast<float>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // A reign under way: the scene (re)loaded and its start-up frames run.
        world.loadScene("Game");
        for (int i = 0; i < 4; ++i)
            world.step(1.0f / 60);
        GameStateManager* manager = GameStateManager::instance();
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        manager->executeGameover();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        state.PauseTiming();
        world.step(1.0f / 60); // the reload, and the store's commit
        state.ResumeTiming();
    }
}
BENCHMARK(GameOverStep)->Arg(100)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
