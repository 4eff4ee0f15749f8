// Benchmarks of the default game with a large generated deck (1000 and 10,000 cards, written by
// tools/make-deck at build time): one full choice (the answer applied, the card moved out, the
// next card drawn, counted and saved, and the frame's commit) with the memory store and with
// the SQLite file store; one draw alone; the build of a drawn card apart, for a card built
// before and for its first build; and the start-up of a World to its first shown card.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"
#include "platform/prefs/SqlitePreferenceStore.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;
namespace fs = std::filesystem;

namespace {

std::string deckDir(std::int64_t cards) {
    return std::string(HOLDOUT_BENCH_DECKS) + "/" + std::to_string(cards);
}

// A temp folder for a store file, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = fs::temp_directory_path() / "holdout-bench-XXXXXX";
        if (const char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

platform::WorldOptions options(std::int64_t cards,
                               std::unique_ptr<platform::PreferenceStore> store) {
    GameTypes::registerAll();
    platform::WorldOptions o;
    o.contentDir = deckDir(cards);
    o.consoleLog = false;
    o.prefs = std::move(store);
    return o;
}

bool readyForChoice() {
    CardStack* deck = CardStack::instance();
    GameStateManager* gs = GameStateManager::instance();
    // A scene that waits on a game-over screen for the player gets the player's answer: the
    // next reign.
    if (gs && gs->reignClosed() && !platform::World::current()->sceneLoadPending())
        gs->executeGameover();
    return deck && gs && gs->gamestate == GameStateManager::Gamestate::gameActive &&
           deck->acceptsInput() && deck->spawnedCard;
}

// The deck's scene loaded and played up to its first choice with every card's draw rules read.
// In play those rules are read a slice per frame while the first card shows, and a choice made
// before they are all read reads the rest (FirstDrawReadsTheDeck); the choices and draws timed
// here come after that, or a large deck's figure would be that read. False, with the benchmark
// skipped, where the scene does not load.
bool atFirstChoice(platform::World& world, benchmark::State& state, float dt) {
    world.log().setCaptureLimit(64);
    if (!world.loadScene("Game")) {
        state.SkipWithError("the deck's scene does not load");
        return false;
    }
    while (!readyForChoice())
        world.step(dt);
    CardStack::instance()->sortForPossibleCards();
    return true;
}

// Arguments: cards in the deck, and 0 for the memory store or 1 for the SQLite file store.
void FullChoice(benchmark::State& state) {
    ScratchFolder folder;
    std::unique_ptr<platform::PreferenceStore> store;
    if (state.range(1) == 1) {
        store = platform::SqlitePreferenceStore::open(folder.path() + "/prefs.sqlite", nullptr);
        if (!store) return state.SkipWithError("cannot open the store");
    }
    platform::World world(options(state.range(0), std::move(store)));
    platform::World::Scope scope(world);
    const float dt = 1.0f; // long enough for a card to fly out within one frame
    if (!atFirstChoice(world, state, dt)) return;
    bool right = false;
    for (auto _ : state) {
        while (!readyForChoice())
            world.step(dt); // a reign's start after a game over: not a choice
        auto begin = std::chrono::steady_clock::now();
        CardStack* deck = CardStack::instance();
        right = !right;
        if (right)
            deck->rightSwipe();
        else
            deck->leftSwipe();
        world.step(dt); // the move-out ends, the next card is drawn, the frame commits
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}
BENCHMARK(FullChoice)
    ->ArgNames({"cards", "file"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One draw (newCard) in a running reign of the large deck, memory store.
void DeckDraw(benchmark::State& state) {
    platform::World world(options(state.range(0), nullptr));
    platform::World::Scope scope(world);
    if (!atFirstChoice(world, state, 1.0f / 60)) return;
    CardStack* deck = CardStack::instance();
    int draws = 0;
    for (auto _ : state) {
        // The camp's rules run after every card that goes, so draws alone end a reign now and
        // then: the next one starts untimed, as between choices.
        while (!readyForChoice())
            world.step(1.0f / 60);
        deck = CardStack::instance();
        // Within the draw limits, so every draw weighs the same candidates as in play.
        if (++draws % 256 == 0) deck->resetCardStack();
        auto begin = std::chrono::steady_clock::now();
        deck->newCard();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        world.step(1.0f / 60); // the old card goes at the end of the frame, as in play
        if (world.sceneLoadPending() || !CardStack::instance())
            return state.SkipWithError("the reign ended");
    }
}
BENCHMARK(DeckDraw)->ArgName("cards")->Arg(1000)->Arg(10000)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

// The candidate search of a draw alone (sortForPossibleCards), in a running reign of the large
// deck: every card's counts and draw rules tested, no card built or counted.
void DeckSearch(benchmark::State& state) {
    platform::World world(options(state.range(0), nullptr));
    platform::World::Scope scope(world);
    if (!atFirstChoice(world, state, 1.0f / 60)) return;
    CardStack* deck = CardStack::instance();
    for (auto _ : state)
        deck->sortForPossibleCards();
    state.counters["candidates"] = static_cast<double>(deck->availableCards.size());
}
BENCHMARK(DeckSearch)->ArgName("cards")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The two parts of a draw's card build, apart: a card of the deck built (its object tree from
// the compiled template, every component woken) and destroyed at the end of the frame, for a
// template built before (`first:0`, the cost of every later draw of that card) and for each
// template the first time (`first:1`, its file read, merged with its bases and compiled as
// well; each card of the deck is built once, then the World starts over, untimed).
void CardBuild(benchmark::State& state) {
    const bool first = state.range(1) == 1;
    std::unique_ptr<platform::World> world;
    std::vector<std::string> names;
    std::size_t next = 0;
    auto startWorld = [&]() -> bool {
        world.reset();
        world = std::make_unique<platform::World>(options(state.range(0), nullptr));
        platform::World::Scope scope(*world);
        if (!atFirstChoice(*world, state, 1.0f / 60)) return false;
        names.clear();
        for (const auto& group : CardStack::instance()->allCards)
            for (const auto& card : group.groupCards)
                if (!card.empty()) names.push_back(card.name());
        next = 0;
        return !names.empty();
    };
    if (!startWorld()) return;
    // Later builds cycle through a few cards, each built once before.
    const std::size_t warm = std::min<std::size_t>(names.size(), 16);
    if (!first) {
        platform::World::Scope scope(*world);
        for (std::size_t i = 0; i < warm; ++i)
            if (auto* go = world->instantiate(names[i], CardStack::instance()->CardParent.get()))
                go->destroy();
        world->step(1.0f / 60);
    }
    for (auto _ : state) {
        if (first && next == names.size()) {
            state.PauseTiming();
            bool started = startWorld();
            state.ResumeTiming();
            if (!started) return;
        }
        platform::World::Scope scope(*world);
        const std::string& name = first ? names[next++] : names[next++ % warm];
        platform::GameObject* parent = CardStack::instance()->CardParent.get();
        auto begin = std::chrono::steady_clock::now();
        platform::GameObject* card = world->instantiate(name, parent);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (!card) return state.SkipWithError("a card of the deck could not be built");
        card->destroy();
        world->step(1.0f / 60); // gone at the end of the frame, as in play
        if (world->sceneLoadPending() || !CardStack::instance())
            return state.SkipWithError("the reign ended");
    }
}
BENCHMARK(CardBuild)
    ->ArgNames({"cards", "first"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A World on the large deck up to its first shown card: the project, the scene built, every
// component started (the deck's tables loaded), then the World's end.
void StartUpToFirstCard(benchmark::State& state) {
    for (auto _ : state) {
        platform::World world(options(state.range(0), nullptr));
        world.loadScene("Game");
        world.step(1.0f / 60);
        CardStack* deck = world.instance<CardStack>();
        if (!deck || !deck->spawnedCard) return state.SkipWithError("no card is shown");
    }
}
BENCHMARK(StartUpToFirstCard)
    ->ArgName("cards")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The first draw one frame after the start, before any frame has read the cards' draw rules:
// it reads all of them (in play they are read a slice per frame while the first card shows).
void FirstDrawReadsTheDeck(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            platform::World world(options(state.range(0), nullptr));
            world.loadScene("Game");
            world.step(1.0f / 60);
            CardStack* deck = world.instance<CardStack>();
            if (!deck) return state.SkipWithError("no deck");
            platform::World::Scope scope(world);
            state.ResumeTiming();
            deck->newCard();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(FirstDrawReadsTheDeck)
    ->ArgName("cards")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
