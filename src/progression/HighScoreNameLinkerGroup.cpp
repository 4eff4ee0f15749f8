// The scene's score tables updated as one.
#include "progression/HighScoreNameLinkerGroup.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/World.hpp"
#include "progression/HighScoreNameLinker.hpp"

namespace holdout {

// Passes one call on to a list of score tables, each of which loads, extends and saves its own
// record; awake registers the group with the world, where instance() looks it up.
HighScoreNameLinkerGroup* HighScoreNameLinkerGroup::instance() {
    return platform::World::currentInstance<HighScoreNameLinkerGroup>();
}

void HighScoreNameLinkerGroup::describe(platform::TypeBuilder<HighScoreNameLinkerGroup>& t) {
    t.field("hsnl", &HighScoreNameLinkerGroup::hsnl);
    t.op("generateLinks", &HighScoreNameLinkerGroup::generateLinks);
}

void HighScoreNameLinkerGroup::awake() {
    world()->setInstance(this);
}

void HighScoreNameLinkerGroup::generateLinks() {
    // A handle that resolves to nothing is skipped, and the remaining tables still get their
    // entry.
    for (const auto& handle : hsnl)
        if (HighScoreNameLinker* linker = handle.get()) linker->generateHighScoreNameLink();
}

} // namespace holdout
