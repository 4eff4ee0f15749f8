// Benchmarks of the reign spine: one secure write and read, and one value change through the
// registry (limiter, event lists, secure store write; the frame's commit excluded).
#include <benchmark/benchmark.h>

#include "platform/data/Json.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

#include "DefaultGameWorld.hpp"

using namespace holdout;

namespace {

std::unique_ptr<platform::World> makeWorld() { return bench::defaultGameWorld(); }

void SecureWriteRead(benchmark::State& state) {
    auto world = makeWorld();
    platform::World::Scope scope(*world);
    float v = 0;
    for (auto _ : state) {
        SecurePlayerPrefs::SetFloat("soldiers", v);
        benchmark::DoNotOptimize(SecurePlayerPrefs::GetFloat("soldiers"));
        v += 1;
    }
}
BENCHMARK(SecureWriteRead);

void ValueChangeThroughRegistry(benchmark::State& state) {
    auto world = makeWorld();
    platform::World::Scope scope(*world);
    // Twelve values like the default game, each with four bound event lists.
    std::string json = R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)";
    const char* names[] = {"soldiers", "followers", "elders", "resources", "health", "days",
                           "daysCurrentPlayer", "name", "surname", "gender", "country", "gamesPlayed"};
    for (int i = 0; i < 12; ++i) {
        json += std::string(i ? "," : "") + R"({"name": ")" + names[i] +
                R"(", "components": [{"type": "ValueScript", "valueType": ")" + names[i] +
                R"(", "limits": {"min": -1000000000, "max": 1000000000},
                   "events": {"OnIncrease": [{"call": "/Values#valueManager.clearAllPreviews"}],
                              "OnDecrease": [], "OnMin": [], "OnMax": []}}]})";
    }
    json += "]}";
    world->instantiate(*platform::parseJson(json), nullptr, "bench");
    world->step(1.0f / 60); // values register before their first frame
    world->prefs().commit();
    auto* vm = valueManager::instance();
    for (auto _ : state) vm->changeValue(valueDefinitions::values::soldiers, 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ValueChangeThroughRegistry);

} // namespace
