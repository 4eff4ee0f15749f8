// What a front end offers the script driver: its World, one frame, a restart of the
// application over the same store, and a finger on its screen. The headless runner and the
// window both implement it.
#pragma once

#include <string>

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
    // A scripted finger going down, moving or lifting at pixel `x`, `y` (y upward), fed the way
    // the front end's own touch screen feeds one; false when the front end has no touch path
    // of its own, and the finger is then the World's primary pointer directly.
    enum class Finger { Down, Move, Up };
    virtual bool touch(Finger, float /*x*/, float /*y*/) { return false; }
    // Runs frames until the content files change and the change is answered (reloaded or
    // refused), for a script that waits on an edit made from outside; false with `error` when
    // the front end does not watch its content or nothing changed in time.
    virtual bool waitForContentChange(std::string& error) {
        error = "'wait change' needs a window that watches its content (holdout play --watch)";
        return false;
    }
};

} // namespace holdout::headless
