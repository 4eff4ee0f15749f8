// Throughput of the reign simulator on the default game: whole reigns through the deck's
// choice operations with the random policy, on 1, 2, 4 and 8 threads (a World each), reported
// as choices per second of wall time ("choices/s") and per thread ("choices/s/thread"), so a
// run shows both the figure of one thread and how it scales with the threads.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frontends/headless/ReignSimulator.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;

namespace {

// Arguments: threads, and reigns per thread (every thread plays the same share, so the work per
// thread stays the same as the threads grow).
void SimThroughput(benchmark::State& state) {
    GameTypes::registerAll();
    const int threads = static_cast<int>(state.range(0));
    const int reignsPerThread = static_cast<int>(state.range(1));
    std::int64_t choices = 0;
    double seconds = 0;
    std::uint64_t seed = 7;
    for (auto _ : state) {
        headless::SimOptions options;
        options.contentDir = HOLDOUT_DEFAULT_CONTENT;
        options.reigns = threads * reignsPerThread;
        options.threads = threads;
        options.seed = seed++; // a different run each time, as the figure is an average
        headless::SimResult result = headless::ReignSimulator(options).run();
        if (result.reigns != options.reigns) return state.SkipWithError("reigns left unplayed");
        choices += result.choices;
        seconds += result.seconds;
        state.SetIterationTime(result.seconds);
    }
    state.counters["choices/s"] = static_cast<double>(choices) / seconds;
    state.counters["choices/s/thread"] = static_cast<double>(choices) / seconds / threads;
}
BENCHMARK(SimThroughput)
    ->ArgNames({"threads", "reigns"})
    ->Args({1, 300})
    ->Args({2, 300})
    ->Args({4, 300})
    ->Args({8, 300})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
