// Benchmarks of building one object with many children (20k, 80k, 300k): plain children, and
// children written over a template's own children, which merge with them by name. Both must
// grow linearly with the number of children. The template is written into a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;
namespace fs = std::filesystem;

namespace {

std::string writePanelTemplate() {
    fs::path dir = fs::temp_directory_path() / "holdout-bench-children";
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    std::ofstream(dir / "project.json") << R"({"gameId": "bench"})";
    std::ofstream(dir / "templates" / "Panel.json")
        << R"({"name": "Panel", "children": [{"name": "Header"}, {"name": "Footer"}]})";
    return dir.string();
}

platform::Json objectWithChildren(std::int64_t count, bool overTemplate) {
    platform::Json children = platform::Json::array();
    for (std::int64_t i = 0; i < count; ++i)
        children.push_back({{"name", "Row" + std::to_string(i)}});
    // One child of the template is overridden, so the merge looks names up for real.
    if (overTemplate) children.push_back({{"name", "Footer"}, {"active", false}});
    platform::Json object = {{"children", std::move(children)}};
    if (overTemplate)
        object["template"] = "Panel";
    else
        object["name"] = "Panel";
    return object;
}

void buildChildren(benchmark::State& state, bool overTemplate) {
    GameTypes::registerAll();
    platform::WorldOptions options;
    options.contentDir = writePanelTemplate();
    options.consoleLog = false;
    platform::World world(std::move(options));
    platform::World::Scope scope(world);
    const platform::Json object = objectWithChildren(state.range(0), overTemplate);
    for (auto _ : state) {
        platform::GameObject* built = world.instantiate(object, nullptr, "bench");
        state.PauseTiming();
        // The template's own two children stay beside the rows; the overridden one merges.
        const std::size_t expected = static_cast<std::size_t>(state.range(0)) + (overTemplate ? 2 : 0);
        if (!built || built->children().size() != expected) {
            state.SkipWithError("the object was not built with all its children");
            break;
        }
        built->destroy();
        world.step(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BuildChildren(benchmark::State& state) {
    buildChildren(state, false);
}
void BuildChildrenOverTemplate(benchmark::State& state) {
    buildChildren(state, true);
}

BENCHMARK(BuildChildren)->Arg(20000)->Arg(80000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildChildrenOverTemplate)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

} // namespace
