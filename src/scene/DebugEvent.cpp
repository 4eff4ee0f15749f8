// The log line and the debugger pause of DebugEvent: the text is written exactly as bound, at
// info level.
#include "scene/DebugEvent.hpp"

#include "platform/log/DebuggerPause.hpp"
#include "platform/log/Log.hpp"

namespace holdout {

void DebugEvent::describe(platform::TypeBuilder<DebugEvent>& t) {
    t.op("debug", &DebugEvent::debug).op("debugBreak", &DebugEvent::debugBreak);
}

void DebugEvent::debug(const std::string& text) {
    log::info(text);
}

void DebugEvent::debugBreak() {
    platform::DebuggerPause::pause();
}

} // namespace holdout
