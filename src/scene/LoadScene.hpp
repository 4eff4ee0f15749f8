// Loads a scene after a short wait: levelload() (bound to a button) waits timeToLoad seconds of
// game time, so the press can be seen and heard, then loads the scene LevelToLoad.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class LoadScene final : public platform::Component {
public:
    // --- designer fields
    std::string LevelToLoad;
    float timeToLoad = 0.1f;

    static void describe(platform::TypeBuilder<LoadScene>& t);

    // --- bindable operations
    void levelload();

private:
    platform::Task loadLater();
};

} // namespace holdout
