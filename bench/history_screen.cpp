// Benchmark of opening the default game's history screen over an archive of 1000 fallen leaders
// (each with a story of a dozen lines): the screen switched on, its rows built from the archive
// keys, and the frame that lays them out (the goal is under 100 ms); and a frame while it stays
// open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/SavePlayerOnGameOver.hpp"
#include "scene/GameTypes.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;

namespace {

platform::WorldOptions defaultGame() {
    GameTypes::registerAll();
    platform::WorldOptions o;
    o.contentDir = HOLDOUT_DEFAULT_CONTENT;
    o.consoleLog = false;
    return o;
}

// The archive as a thousand game overs leave it.
void archive(int leaders) {
    std::string story;
    for (int line = 0; line < 12; ++line)
        story += "Day " + std::to_string(line * 3) +
                 ": the scouts came back from the river road with news. \n\n";
    for (int n = 0; n < leaders; ++n) {
        SecurePlayerPrefs::SetInt(SavePlayerOnGameOver::key(n, "Name"), n % 20);
        SecurePlayerPrefs::SetInt(SavePlayerOnGameOver::key(n, "Surname"), (n * 7) % 20);
        SecurePlayerPrefs::SetInt(SavePlayerOnGameOver::key(n, "Country"), n % 8);
        SecurePlayerPrefs::SetInt(SavePlayerOnGameOver::key(n, "DayDied"), 10 * n + 9);
        SecurePlayerPrefs::SetInt(SavePlayerOnGameOver::key(n, "DaysLeader"), 9);
        SecurePlayerPrefs::SetString(SavePlayerOnGameOver::key(n, "Log"), story);
    }
    SecurePlayerPrefs::SetFloat(SavePlayerOnGameOver::countKey, static_cast<float>(leaders));
}

void OpenHistoryScreen(benchmark::State& state) {
    platform::World world(defaultGame());
    platform::World::Scope scope(world);
    world.loadScene("Game");
    archive(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        world.loadScene("Game");
        world.step(1.0f / 60);
        platform::GameObject* screen = world.find("/Canvas/HistoryScreen");
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        screen->setActive(true);
        world.step(1.0f / 60);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}
BENCHMARK(OpenHistoryScreen)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime();

// A frame while the screen stays open over the same archive (the rows are laid out already).
void FrameWithHistoryScreenOpen(benchmark::State& state) {
    platform::World world(defaultGame());
    platform::World::Scope scope(world);
    world.loadScene("Game");
    archive(static_cast<int>(state.range(0)));
    world.loadScene("Game");
    world.step(1.0f / 60);
    world.find("/Canvas/HistoryScreen")->setActive(true);
    world.step(1.0f / 60);
    for (auto _ : state)
        world.step(1.0f / 60);
}
BENCHMARK(FrameWithHistoryScreenOpen)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
