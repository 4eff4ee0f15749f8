// The log line and the debugger pause of DebugEvent: the text is written as bound, at info
// level, with its placeholders filled ("{value=soldiers}"), so a debug key can print the state;
// it is never translated.
#include "scene/DebugEvent.hpp"

#include "platform/log/DebuggerPause.hpp"
#include "platform/log/Log.hpp"
#include "records/TextReplacement.hpp"

namespace holdout {

void DebugEvent::describe(platform::TypeBuilder<DebugEvent>& t) {
    t.op("debug", &DebugEvent::debug).op("debugBreak", &DebugEvent::debugBreak);
}

void DebugEvent::debug(const std::string& text) {
    std::string line = text;
    TextReplacement::fillPlaceholders(line);
    log::info(line);
}

void DebugEvent::debugBreak() {
    platform::DebuggerPause::pause();
}

} // namespace holdout
