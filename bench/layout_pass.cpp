// Benchmarks of the widget layout pass that runs at the end of every frame: a scrolled list of
// rows (a column with a content size fitter, each row a horizontal group of an icon, a name and an
// amount) laid out anew each frame, for lists of 10 to 1000 rows; and a frame of the default game
// with its supplies screen open over the starting kit, layout included. Builds on the World and
// the widget model.
#include <benchmark/benchmark.h>

#include "platform/PlatformTypes.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

#include "DefaultGameWorld.hpp"

using namespace holdout;
using namespace holdout::platform;

namespace {

constexpr float dt = 1.0f / 60.0f;

LayoutElement* element(GameObject& parent, const char* name, float prefW, float flexW) {
    GameObject* o = parent.world().createObject(name, &parent);
    o->addComponent<RectTransform>();
    auto* e = o->addComponent<LayoutElement>();
    e->preferredWidth = prefW;
    e->flexibleWidth = flexW;
    e->preferredHeight = 88;
    return e;
}

// One step: the frame and its layout pass over `rows` rows, four groups deep at most.
void LayoutOfAList(benchmark::State& state) {
    registerPlatformTypes();
    WorldOptions options;
    options.consoleLog = false;
    World world(std::move(options));
    World::Scope scope(world);
    world.input().setScreenSize(540, 960);
    GameObject* content = world.createObject("Content");
    auto* rt = content->addComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    auto* column = content->addComponent<VerticalLayoutGroup>();
    column->spacing = 12;
    column->childControlWidth = true;
    column->childForceExpandHeight = false;
    content->addComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* row = world.createObject("Row", content);
        row->addComponent<RectTransform>()->sizeDelta = {0, 116};
        auto* inner = row->addComponent<HorizontalLayoutGroup>();
        inner->padding = {24, 36, 14, 14};
        inner->spacing = 28;
        inner->childControlWidth = inner->childControlHeight = true;
        inner->childForceExpandWidth = inner->childForceExpandHeight = false;
        element(*row, "Icon", 88, -1);
        element(*row, "Name", 0, 1);
        element(*row, "Amount", 140, -1);
    }
    world.step(dt);
    for (auto _ : state) {
        world.step(dt);
        benchmark::DoNotOptimize(rt->sizeDelta.y);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(LayoutOfAList)->Arg(10)->Arg(100)->Arg(1000);

// A frame of the default game while the supplies screen is open: its rows, headers and lists
// laid out every frame beside the rest of the scene.
void DefaultGameFrameWithTheSuppliesOpen(benchmark::State& state) {
    auto owned = bench::defaultGameWorld();
    World& world = *owned;
    World::Scope scope(world);
    world.loadScene(world.project().firstScene);
    for (int i = 0; i < 10; ++i)
        world.step(dt); // the reign starts with its kit
    GameObject* screen = world.find("/Canvas/InventoryScreen");
    if (!screen) {
        state.SkipWithError("the default game has no supplies screen");
        return;
    }
    screen->setActive(true);
    world.step(dt);
    for (auto _ : state)
        world.step(dt);
}
BENCHMARK(DefaultGameFrameWithTheSuppliesOpen);

} // namespace
