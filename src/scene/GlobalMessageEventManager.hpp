// The message bus of the scene utilities: receivers register here and senders deliver named
// triggers (optionally with a sprite) to every registered receiver in registration order. The
// first receiver creates the manager when none exists; its object then survives scene loads, so
// the receivers of every later scene register with the same manager.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class GlobalMessageEventReceiver;

class GlobalMessageEventManager final : public platform::Component {
public:
    // The registered receivers, in registration order (a receiver may appear more than once).
    std::vector<platform::Handle<GlobalMessageEventReceiver>> receivers;

    static GlobalMessageEventManager* instance();
    static void describe(platform::TypeBuilder<GlobalMessageEventManager>& t);

    // --- lifecycle
    void awake() override { buildAwake(); }
    // The first manager becomes the instance and outlives scene loads; a later one destroys its
    // own object.
    void buildAwake();

    // --- registration (nothing without a manager)
    static void registerMessageReceiver(GlobalMessageEventReceiver* receiver);
    static void unregisterMessageReceiver(GlobalMessageEventReceiver* receiver);

    // --- delivery
    static void sendToReceivers(const std::string& message);
    static void sendToReceivers(const std::string& message, const platform::Sprite& sprite);

private:
    template <class Deliver> static void deliver(Deliver&& each);
};

} // namespace holdout
