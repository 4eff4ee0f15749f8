// The fuzz targets' World: every component type registered once per process, the log only
// captured (it is read by the targets that compare two builds), the seed fixed.
#include "FuzzWorld.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "scene/GameTypes.hpp"

namespace holdout::fuzz {

FuzzWorld::FuzzWorld(std::unique_ptr<platform::PreferenceStore> store) {
    GameTypes::registerAll();
    platform::WorldOptions options;
    options.contentDir = contentDir();
    options.prefs = store ? std::move(store) : std::make_unique<platform::MemoryPreferenceStore>();
    options.consoleLog = false;
    options.seed = 7;
    world_ = std::make_unique<platform::World>(std::move(options));
}

void FuzzWorld::frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        world_->step(dt);
}

const std::string& FuzzWorld::contentDir() {
    static const std::string dir = HOLDOUT_FUZZ_CONTENT;
    return dir;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace holdout::fuzz
