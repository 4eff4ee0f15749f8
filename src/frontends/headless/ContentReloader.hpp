// Live reload of a running game's content (`holdout play --watch`): a ContentWatcher polled
// every frame; when files changed, the new content is tried first in a World of its own over a
// memory store (the active scene built and started, every template built, the term sheet read),
// and only content that loads without errors replaces the running one through
// World::reloadContent. Otherwise the game goes on with the content it has, and problems()
// tells what is wrong with the new files until a later change loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/ContentWatcher.hpp"

namespace holdout::platform {
class World;
}

namespace holdout::headless {

class ContentReloader {
public:
    enum class Outcome {
        None,     // nothing changed
        Reloaded, // the new content replaces the old at the end of this frame
        Refused,  // the new content has errors; the old keeps running
    };

    // Watches `world`'s content folder from now on.
    explicit ContentReloader(platform::World& world, double interval = 0.25);

    // Called once a frame, before the World steps (the reload runs at the end of that step).
    Outcome poll(platform::World& world);
    // Tries the content as the files are now and reloads it when it loads cleanly.
    Outcome reloadNow(platform::World& world);

    // The errors of the content last refused, each once (empty once content loaded again).
    const std::vector<std::string>& problems() const { return problems_; }
    // What the window tells about the refused content in one line ("" when nothing is wrong).
    std::string notice() const;
    // How many changes were answered so far: a script waits on it for an edit made from outside.
    std::int64_t answered() const { return answered_; }

private:
    // A World of its own over a memory store, in `language`, after `scene` was built and
    // started and every template built beside it: what it logged is what is wrong with the
    // files, and what it read is what the running game goes on with.
    static std::unique_ptr<platform::World>
    trial(const std::string& contentDir, const std::string& scene, const std::string& language);
    static std::vector<std::string> errorsOf(platform::World& trial);

    platform::ContentWatcher watcher_;
    std::vector<std::string> problems_;
    std::int64_t answered_ = 0;
};

} // namespace holdout::headless
