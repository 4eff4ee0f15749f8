// Benchmarks of the 2D overlap test that runs before every frame's updates: n box colliders in a
// row, each overlapping its neighbour (so every step finds n - 1 pairs touching, none new after
// the first), for 10 to 1000 colliders; and the same with every collider moving each step, so
// contacts begin and end all the time. The test is all pairs: this shows where that stops
// being small. Builds on the World and its contact pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/PlatformTypes.hpp"
#include "platform/world/BoxCollider2D.hpp"
#include "platform/world/ContactPass.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;

namespace {

std::vector<GameObject*> row(World& world, int count) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.createObject("Box");
        o->transform.position = {static_cast<float>(i) * 0.9f, 0, 0};
        o->addComponent<BoxCollider2D>();
        objects.push_back(o);
    }
    return objects;
}

void ContactsAtRest(benchmark::State& state) {
    registerPlatformTypes();
    WorldOptions options;
    options.consoleLog = false;
    World world(std::move(options));
    World::Scope scope(world);
    row(world, static_cast<int>(state.range(0)));
    ContactPass& pass = ContactPass::of(world);
    for (auto _ : state)
        pass.update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ContactsAtRest)->RangeMultiplier(10)->Range(10, 1000);

void ContactsOnTheMove(benchmark::State& state) {
    registerPlatformTypes();
    WorldOptions options;
    options.consoleLog = false;
    World world(std::move(options));
    World::Scope scope(world);
    std::vector<GameObject*> objects = row(world, static_cast<int>(state.range(0)));
    ContactPass& pass = ContactPass::of(world);
    int step = 0;
    for (auto _ : state) {
        // Every other box hops by half a width: pairs part and touch again in turn.
        const float shift = (++step % 2) ? 0.5f : -0.5f;
        for (std::size_t i = 0; i < objects.size(); i += 2)
            objects[i]->transform.position.y += shift;
        pass.update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ContactsOnTheMove)->RangeMultiplier(10)->Range(10, 1000);

} // namespace

BENCHMARK_MAIN();
