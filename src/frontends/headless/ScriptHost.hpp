// What a front end offers the script driver: its World, one frame, and a restart of the
// application over the same store. The headless runner and the window both implement it.
#pragma once

namespace holdout::platform {
class World;
}

namespace holdout::headless {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual platform::World& world() = 0;
    // Runs one frame; false when the application has quit.
    virtual bool stepFrame() = 0;
    // Quits the application (every destroy step runs, the store commits) and starts it again.
    virtual bool restartApplication() = 0;
};

} // namespace holdout::headless
