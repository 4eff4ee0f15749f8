// Animation sets: designer fields and a per-World cache, so a card spawned for every choice does
// not read and parse its animation file each time.
#include "platform/anim/AnimatorController.hpp"

#include <map>

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Maps the JSON keys of an animation set to its members and finds or loads sets for a World. load
// first asks the World's cache; on a miss it reads the file through these field lists, checks
// onStart with clip, and stores the outcome, null included. Callers asking for the same name share
// one const set.
void AnimatorController::ParameterTrack::describe(Fields<ParameterTrack>& f) {
    f.field("parameter", &ParameterTrack::parameter)
        .field("path", &ParameterTrack::path)
        .field("property", &ParameterTrack::property)
        .field("curve", &ParameterTrack::curve);
}

void AnimatorController::ClipTrack::describe(Fields<ClipTrack>& f) {
    f.field("path", &ClipTrack::path).field("property", &ClipTrack::property).field("curve", &ClipTrack::curve);
}

void AnimatorController::Clip::describe(Fields<Clip>& f) {
    f.field("name", &Clip::name).field("length", &Clip::length).field("tracks", &Clip::tracks);
}

void AnimatorController::describe(Fields<AnimatorController>& f) {
    f.field("parameterTracks", &AnimatorController::parameterTracks)
        .field("clips", &AnimatorController::clips)
        .field("onStart", &AnimatorController::onStart);
}

// Compares exactly, in file order, so the first of two clips with the same name wins. The pointer
// leads into clips and is valid only while the set lives.
const AnimatorController::Clip* AnimatorController::clip(std::string_view name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {
// Loaded sets by name; a name that failed stays null, so its error is logged once per run.
struct ControllerCache {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};
} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::load(World& world, std::string_view name) {
    auto& cache = world.state<ControllerCache>().byName;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    std::string error;
    if (auto json = world.assets().assetData("animations", name, &error)) {
        auto controller = std::make_shared<AnimatorController>();
        LoadContext ctx("assets/animations/" + std::string(name) + ".json", &world);
        FieldCodec<AnimatorController>::read(*controller, *json, ctx);
        if (!controller->onStart.empty() && !controller->clip(controller->onStart)) {
            LoadContext::PathScope scope(ctx, "onStart");
            ctx.warning("names no clip of this set: '" + controller->onStart + "'");
        }
        // Checked after the whole read: a single content error leaves loaded null, so no half-read
        // set is handed out.
        if (ctx.errorCount() == 0) loaded = std::move(controller);
    } else {
        log::error("animation set '" + std::string(name) + "': " + error);
    }
    // Stores a copy of the pointer, so the set outlives its callers. A null entry makes the next
    // call return at the find above.
    cache.emplace(std::string(name), loaded);
    return loaded;
}

} // namespace holdout::platform
