// Designer debugging from event lists: debug(text) writes text to the log at info level, and
// debugBreak() stops in an attached debugger (nothing happens without one).
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class DebugEvent final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<DebugEvent>& t);

    // --- bindable operations
    void debug(const std::string& text);
    void debugBreak();
};

} // namespace holdout
