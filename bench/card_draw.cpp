// Benchmark of one draw from a 1000-card deck: 10 groups of 100 cards, 3 conditions per card,
// draw and block counts and the shown card's position saved (memory store, so the frame's
// commit is not part of it). The deck is written as content into a temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "flow/CardStack.hpp"
#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;
namespace fs = std::filesystem;

namespace {

std::string writeDeck() {
    fs::path dir = fs::temp_directory_path() / "holdout-bench-deck";
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "project.json") << R"({"gameId": "bench", "firstScene": "Deck"})";
    std::string groups;
    const char* values[] = {"soldiers", "followers", "elders"};
    for (int g = 0; g < 10; ++g) {
        groups += std::string(g ? "," : "") + R"({"groupName": "g)" + std::to_string(g) + R"(", "groupCards": [)";
        for (int c = 0; c < 100; ++c) {
            std::string name = "card" + std::to_string(g * 100 + c);
            std::string conditions;
            for (int k = 0; k < 3; ++k)
                conditions += std::string(k ? "," : "") + R"({"type": "standard", "value": ")" + values[k] +
                              R"(", "valueMin": 0, "valueMax": 100})";
            std::ofstream(dir / "templates" / (name + ".json"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "EventScript", "maxDraws": 1000000000,
                     "redrawBlockCnt": 2, "cardPropability": )" << (1 + c % 3) << R"(, "conditions": [)" << conditions << "]}]}";
            groups += std::string(c ? "," : "") + "\"" + name + "\"";
        }
        groups += "]}";
    }
    std::string valueObjects;
    for (int k = 0; k < 3; ++k)
        valueObjects += std::string(k ? "," : "") + R"({"name": ")" + values[k] +
                        R"(", "components": [{"type": "ValueScript", "valueType": ")" + values[k] + R"("}]})";
    std::ofstream(dir / "scenes" / "Deck.json")
        << R"({"objects": [{"name": "Values", "components": [{"type": "valueManager"}], "children": [)" << valueObjects
        << R"(]}, {"name": "Table"}, {"name": "Deck", "components": [{"type": "CardStack", "CardParent": "/Table",
             "fallBackCard": "card0", "allCards": [)" << groups << "]}]}]}";
    return dir.string();
}

struct DeckWorld {
    platform::World world;
    platform::World::Scope scope;
    CardStack* deck;
    static platform::WorldOptions options() {
        GameTypes::registerAll();
        platform::WorldOptions o;
        o.contentDir = writeDeck();
        o.consoleLog = false;
        return o;
    }
    DeckWorld() : world(options()), scope(world) {
        world.loadScene("Deck");
        world.step(1.0f / 60);
        deck = CardStack::instance();
        deck->newCard(); // builds the card prototypes once per scene
        world.step(1.0f / 60);
    }
};

// The parts of a draw, to see where its time goes: the candidate search alone...
void SortCandidates(benchmark::State& state) {
    DeckWorld d;
    for (auto _ : state) d.deck->sortForPossibleCards();
}
BENCHMARK(SortCandidates);

// ...and the spawn of one card with its counts and position saved.
void SpawnWithCounts(benchmark::State& state) {
    DeckWorld d;
    platform::TemplateRef card{"card512"};
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        d.deck->spawnCard(card);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        d.deck->destroyShownCard();
        d.world.step(1.0f / 60);
    }
}
BENCHMARK(SpawnWithCounts)->UseManualTime();

void DrawFromThousandCards(benchmark::State& state) {
    DeckWorld d;
    platform::World& world = d.world;
    CardStack* deck = d.deck;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        deck->newCard();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        world.step(1.0f / 60); // the old card goes at the end of the frame, as in play
    }
}
BENCHMARK(DrawFromThousandCards)->UseManualTime();

} // namespace
