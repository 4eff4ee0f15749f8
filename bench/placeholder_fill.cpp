// Benchmarks of the placeholder filler on the default game's running scene: a 200-character text
// with three placeholders (a value, the shown card's coming change of a value, a dictionary
// text), the same text with its translation lookup, and a text without braces, which must cost
// no allocation: every benchmark counts the heap allocations of its iterations (a replaced
// global operator new counts them), and the brace-free one fails if it makes any.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "flow/CardStack.hpp"
#include "platform/world/World.hpp"
#include "records/GameDictionary.hpp"
#include "records/TextReplacement.hpp"

#include "DefaultGameWorld.hpp"

namespace {
std::atomic<long long> allocations{0};
} // namespace

// Counting replacements of the global allocation functions; the sized, aligned and array forms
// route through these. (GCC takes the malloc and free inside them for a mismatched pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace holdout;

namespace {

const std::string threePlaceholders = [] {
    std::string text =
        "At {dict=camp_name} the stores hold {value=resources} crates of food, and the "
        "left answer would change that by {value=resources,change=left}. The guard "
        "waits at the gate for your word; the dead wait too.";
    text.resize(200, ' ');
    return text;
}();
const std::string noBraces = std::string(200, 'x');

// The default game two seconds into a reign, its camp named.
class RunningGame : public bench::RunningDefaultGame {
public:
    RunningGame() : RunningDefaultGame(120) { GameDictionary::SetEntry("camp_name", "Ashford"); }
    bool ready() const { return CardStack::instance() && CardStack::instance()->spawnedCard; }
};

// The allocations since `before`, shown per iteration; returns their number.
long long countAllocations(benchmark::State& state, long long before) {
    const long long made = allocations.load() - before;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    return made;
}

void FillThreePlaceholders(benchmark::State& state) {
    RunningGame game;
    if (!game.ready()) state.SkipWithError("no card is shown");
    const std::string filled = TextReplacement::ReplaceStringPlaceHolders(threePlaceholders);
    if (filled.find("Ashford") == std::string::npos || filled.find('{') != std::string::npos ||
        filled.find("<?>") != std::string::npos)
        state.SkipWithError(("the placeholders were not all filled: " + filled).c_str());
    const long long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextReplacement::ReplaceStringPlaceHolders(threePlaceholders));
    countAllocations(state, before);
}
BENCHMARK(FillThreePlaceholders);

void TranslateAndFillThreePlaceholders(benchmark::State& state) {
    RunningGame game;
    const long long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextReplacement::TranslateAndReplace(threePlaceholders));
    countAllocations(state, before);
}
BENCHMARK(TranslateAndFillThreePlaceholders);

void FillTextWithoutBraces(benchmark::State& state) {
    RunningGame game;
    std::string text = noBraces;
    const long long before = allocations.load();
    for (auto _ : state) {
        TextReplacement::fillPlaceholders(text);
        benchmark::DoNotOptimize(text.data());
    }
    if (countAllocations(state, before) != 0)
        state.SkipWithError("filling a text without braces allocated");
}
BENCHMARK(FillTextWithoutBraces);

} // namespace
