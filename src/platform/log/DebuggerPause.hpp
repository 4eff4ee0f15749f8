// A pause for the debugger: pause() stops the program at the call when a debugger is attached
// (a SIGTRAP it catches) and does nothing otherwise, so a designer's break binding left in a
// scene never ends a player's game.
#pragma once

namespace holdout::platform {

class DebuggerPause {
public:
    // Whether a debugger (any tracer) is attached to this process.
    static bool debuggerAttached();
    // Stops in the attached debugger; a no-op without one. True when it stopped.
    static bool pause();
};

} // namespace holdout::platform
