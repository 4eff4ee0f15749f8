// Benchmarks of building designer data: one card of the default game instantiated (and
// destroyed at the end of a frame), and the whole game scene loaded, as each reign does.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;

namespace {

platform::WorldOptions defaultGame() {
    GameTypes::registerAll();
    platform::WorldOptions o;
    o.contentDir = HOLDOUT_DEFAULT_CONTENT;
    o.consoleLog = false;
    return o;
}

void InstantiateCard(benchmark::State& state) {
    platform::World world(defaultGame());
    platform::World::Scope scope(world);
    world.loadScene("Game");
    platform::GameObject* table = world.find("/Table");
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        platform::GameObject* card = world.instantiate("card_raiders", table);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        card->destroy();
        world.step(1.0f / 60);
    }
}
BENCHMARK(InstantiateCard)->UseManualTime();

void LoadGameScene(benchmark::State& state) {
    platform::World world(defaultGame());
    platform::World::Scope scope(world);
    world.loadScene("Game");
    for (auto _ : state) world.loadScene("Game");
}
BENCHMARK(LoadGameScene);

} // namespace
