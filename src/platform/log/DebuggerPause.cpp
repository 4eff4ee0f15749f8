// The debugger test and the pause. On Linux a tracer shows as a non-zero "TracerPid:" in
// /proc/self/status; without one the pause returns at once.
#include "platform/log/DebuggerPause.hpp"

#include <csignal> // raise(SIGTRAP), which an attached debugger catches

#include <fstream>
#include <string>

namespace holdout::platform {

bool DebuggerPause::debuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("TracerPid:")) continue;
        const auto digit = line.find_first_not_of(" \t", 10);
        return digit != std::string::npos && line[digit] != '0';
    }
    return false;
}

bool DebuggerPause::pause() {
    if (!debuggerAttached()) return false;
    std::raise(SIGTRAP);
    return true;
}

} // namespace holdout::platform
