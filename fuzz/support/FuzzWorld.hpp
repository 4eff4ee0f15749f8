// A quiet World over the fuzz targets' small content folder (fuzz/content) with a memory store:
// no console output and no files written. Each input gets Worlds of its own, so whatever an
// input does replays from that input alone, under libFuzzer and under the replay driver. Code
// that builds or logs outside a frame opens a World::Scope, as with any World.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/world/World.hpp"

namespace holdout::fuzz {

class FuzzWorld {
public:
    // A World over the fixture content; `store` (a memory store when empty) is its store.
    explicit FuzzWorld(std::unique_ptr<platform::PreferenceStore> store = nullptr);
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    platform::World& world() { return *world_; }
    void frames(int n, float dt = 1.0f / 60.0f);

    // The fixture content folder.
    static const std::string& contentDir();

private:
    std::unique_ptr<platform::World> world_;
};

// Stops the program with `what` when a property of a target does not hold, so that libFuzzer
// keeps the input as a crash and the replay test fails on it.
[[noreturn]] void fail(const std::string& what);

} // namespace holdout::fuzz
