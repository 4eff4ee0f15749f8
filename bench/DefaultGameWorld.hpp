// The default game in a World of its own, as the benchmarks set it up: every game type
// registered, the console quiet; and the game played a number of frames into its first scene,
// its World current on this thread while the object lives.
#pragma once

#include <memory>

#include "platform/world/World.hpp"
#include "scene/GameTypes.hpp"

namespace holdout::bench {

inline std::unique_ptr<platform::World> defaultGameWorld() {
    GameTypes::registerAll();
    platform::WorldOptions options;
    options.contentDir = HOLDOUT_DEFAULT_CONTENT;
    options.consoleLog = false;
    return std::make_unique<platform::World>(std::move(options));
}

// The first scene loaded and played `frames` frames of 1/60 s, the log capture kept small.
class RunningDefaultGame {
public:
    explicit RunningDefaultGame(int frames)
        : world_(defaultGameWorld()), scope_(std::make_unique<platform::World::Scope>(*world_)) {
        world_->log().setCaptureLimit(64);
        world_->loadScene("Game");
        for (int i = 0; i < frames; ++i)
            world_->step(1.0f / 60.0f);
    }
    platform::World& world() { return *world_; }

private:
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<platform::World::Scope> scope_;
};

} // namespace holdout::bench
