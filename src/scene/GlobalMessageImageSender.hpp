// Sends a trigger with a sprite on the message bus: GlobalMessage(trigger) puts `sprite` into
// the image widgets that the receivers list for that trigger.
#pragma once

#include <string>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class GlobalMessageImageSender final : public platform::Component {
public:
    // --- designer fields
    platform::Sprite sprite;

    static void describe(platform::TypeBuilder<GlobalMessageImageSender>& t);

    // --- bindable operations
    void GlobalMessage(const std::string& trigger);
};

} // namespace holdout
