// Benchmarks of the choice cycle on the default game with a memory store: one full choice
// (the choice applied, the card moved out, the next card drawn, counted and saved; a game over
// reloads the scene as in play), and the simulator's throughput with one and several threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"
#include "frontends/headless/ReignSimulator.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

#include "DefaultGameWorld.hpp"

using namespace holdout;

namespace {

void OneFullChoice(benchmark::State& state) {
    auto owned = bench::defaultGameWorld();
    platform::World& world = *owned;
    platform::World::Scope scope(world);
    world.log().setCaptureLimit(64);
    world.loadScene("Game");
    const float dt = 1.0f; // long enough for a card to fly out within one frame
    auto ready = [&] {
        CardStack* deck = CardStack::instance();
        GameStateManager* gs = GameStateManager::instance();
        // A scene that waits on a game-over screen for the player gets the player's answer: the
        // next reign.
        if (gs && gs->reignClosed() && !world.sceneLoadPending()) gs->executeGameover();
        return deck && gs && gs->gamestate == GameStateManager::Gamestate::gameActive && deck->acceptsInput() &&
               deck->spawnedCard;
    };
    bool right = false;
    for (auto _ : state) {
        while (!ready()) world.step(dt); // reign start after a game over: not part of a choice
        auto begin = std::chrono::steady_clock::now();
        CardStack* deck = CardStack::instance();
        right = !right;
        if (right) deck->rightSwipe();
        else deck->leftSwipe();
        world.step(dt); // the move-out ends and the next card is drawn (or the scene reloads)
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}
BENCHMARK(OneFullChoice)->UseManualTime();

void SimulatorThroughput(benchmark::State& state) {
    int threads = static_cast<int>(state.range(0));
    double choices = 0, seconds = 0;
    for (auto _ : state) {
        headless::SimOptions options;
        options.contentDir = HOLDOUT_DEFAULT_CONTENT;
        options.reigns = 500 * threads;
        options.threads = threads;
        auto result = headless::ReignSimulator(options).run();
        choices += static_cast<double>(result.choices);
        seconds += result.seconds;
    }
    state.counters["choices_per_s"] = choices / seconds;
    state.counters["per_thread"] = choices / seconds / threads;
}
BENCHMARK(SimulatorThroughput)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
