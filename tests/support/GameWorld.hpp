// Test fixture: a World over the small test project (or any content folder) with a memory
// store, helpers to build objects from JSON text and to run frames.
#pragma once

#include <memory>
#include <string>

#include "../platform/world/Probe.hpp"
#include "platform/data/Json.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

namespace holdout::test {

class GameWorld {
public:
    explicit GameWorld(std::string contentDir = HOLDOUT_TEST_FIXTURES "/game",
                       std::unique_ptr<platform::PreferenceStore> store = nullptr, std::uint64_t seed = 1) {
        GameTypes::registerAll();
        Probe::registerType();
        platform::WorldOptions options;
        options.contentDir = std::move(contentDir);
        options.prefs = store ? std::move(store) : std::make_unique<platform::MemoryPreferenceStore>();
        options.consoleLog = false;
        options.seed = seed;
        world = std::make_unique<platform::World>(std::move(options));
        scope = std::make_unique<platform::World::Scope>(*world);
    }
    ~GameWorld() {
        scope.reset();
        world.reset();
    }

    // Builds a root object (and wakes it) from JSON text.
    platform::GameObject* build(const std::string& json) {
        auto parsed = platform::parseJson(json);
        if (!parsed) return nullptr;
        return world->instantiate(*parsed, nullptr, "test");
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }
    platform::Log& log() { return world->log(); }
    platform::PreferenceStore& prefs() { return world->prefs(); }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::World::Scope> scope;
};

} // namespace holdout::test
