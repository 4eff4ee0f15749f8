// Sends a trigger on the message bus from any event list: GlobalMessage("open") reaches every
// registered receiver. Without a manager (no receiver has started yet) it warns and delivers to
// the active receivers of the scene itself.
#pragma once

#include <string>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class GlobalMessageEventSender final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<GlobalMessageEventSender>& t);

    // --- bindable operations
    void GlobalMessage(const std::string& trigger);

    // The delivery of both senders: through the manager, else (with its warning) to every
    // active receiver below the active root objects; with a sprite, to their image tables.
    static void broadcast(platform::World& world, const std::string& trigger,
                          const platform::Sprite* sprite);
};

} // namespace holdout
