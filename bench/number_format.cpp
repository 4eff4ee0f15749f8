// Number-text speed: what a value display pays per refresh (the same value and pattern again,
// and a value that changes every frame), patterns over many distinct floats and doubles, the
// general form the store writes, and parsing with and without group separators.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/text/NumberFormat.hpp"

using holdout::platform::NumberFormat;

namespace {

// The patterns displays and placeholders are written with.
constexpr std::string_view patterns[] = {"0", "0.##", "N2", "#,##0", "G", "P1", "0.0%", "F1"};

std::vector<float> distinctFloats(std::size_t count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-100000.0f, 100000.0f);
    std::vector<float> values(count);
    for (float& v : values)
        v = spread(rng);
    return values;
}

// A display showing one value that does not change: the common refresh.
void refreshSameValue(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::format(1234.5f, patterns[i++ % 2]));
    }
}
BENCHMARK(refreshSameValue);

// A value that moves every frame (a lerped counter): a new text each time. It stays in the
// range of a game value, so every run formats the same kind of values.
void refreshMovingValue(benchmark::State& state) {
    float v = 0.0f;
    for (auto _ : state) {
        v = v < 1000.0f ? v + 0.37f : 0.0f;
        benchmark::DoNotOptimize(NumberFormat::format(v, "0.##"));
    }
}
BENCHMARK(refreshMovingValue);

// Every pattern over values that never repeat within the memo.
void floatPatterns(benchmark::State& state) {
    const std::vector<float> values = distinctFloats(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::format(values[i % values.size()],
                                                      patterns[(i / 7) % std::size(patterns)]));
        ++i;
    }
}
BENCHMARK(floatPatterns);

void doublePatterns(benchmark::State& state) {
    const std::vector<float> values = distinctFloats(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        double v = values[i % values.size()] / 3.0;
        benchmark::DoNotOptimize(NumberFormat::format(v, patterns[(i / 7) % std::size(patterns)]));
        ++i;
    }
}
BENCHMARK(doublePatterns);

void intPatterns(benchmark::State& state) {
    std::int32_t v = 0;
    for (auto _ : state) {
        v += 7919;
        benchmark::DoNotOptimize(NumberFormat::format(v, "#,##0"));
    }
}
BENCHMARK(intPatterns);

// The general form of fractional floats, as the store writes them.
void generalForm(benchmark::State& state) {
    const std::vector<float> values = distinctFloats(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::general(values[i++ % values.size()]));
    }
}
BENCHMARK(generalForm);

void parseFloat(benchmark::State& state) {
    constexpr std::string_view texts[] = {"1234.5", "-0.001", "1.234568E+07", " 42 "};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::parseFloat(texts[i++ % std::size(texts)]));
    }
}
BENCHMARK(parseFloat);

void parseGroupedFloat(benchmark::State& state) {
    constexpr std::string_view texts[] = {"1,234.5", "-12,345,678", "1,000"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::parseFloat(texts[i++ % std::size(texts)]));
    }
}
BENCHMARK(parseGroupedFloat);

} // namespace
