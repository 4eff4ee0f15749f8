// The bus: registration and delivery. A delivery walks a copy of the receiver list, so an event
// list that creates or destroys receivers does not disturb it: a receiver registered during the
// delivery gets the next trigger, one destroyed during it (its handle empty) gets no more.
#include "scene/GlobalMessageEventManager.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GlobalMessageEventReceiver.hpp"

namespace holdout {

GlobalMessageEventManager* GlobalMessageEventManager::instance() {
    return platform::World::currentInstance<GlobalMessageEventManager>();
}

void GlobalMessageEventManager::describe(platform::TypeBuilder<GlobalMessageEventManager>&) {}

void GlobalMessageEventManager::buildAwake() {
    GlobalMessageEventManager* current = instance();
    if (current == this) return;
    if (current) {
        gameObject()->destroy();
        return;
    }
    world()->setInstance(this);
    // Only a whole tree outlives a load: the object's root is kept with it.
    platform::GameObject* root = gameObject();
    while (root->parent())
        root = root->parent();
    world()->keepAcrossLoads(root);
    receivers.clear();
}

void GlobalMessageEventManager::registerMessageReceiver(GlobalMessageEventReceiver* receiver) {
    if (GlobalMessageEventManager* manager = instance()) manager->receivers.emplace_back(receiver);
}

void GlobalMessageEventManager::unregisterMessageReceiver(GlobalMessageEventReceiver* receiver) {
    GlobalMessageEventManager* manager = instance();
    if (!manager) return;
    auto& list = manager->receivers;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.get() == receiver; });
    if (it != list.end()) list.erase(it);
}

template <class Deliver> void GlobalMessageEventManager::deliver(Deliver&& each) {
    GlobalMessageEventManager* manager = instance();
    if (!manager) {
        log::info("Warning: Use GlobalMessageEventManager missing. The creation should happen "
                  "automatically if a receiver is present.");
        return;
    }
    const std::vector<platform::Handle<GlobalMessageEventReceiver>> snapshot = manager->receivers;
    for (const auto& handle : snapshot)
        if (GlobalMessageEventReceiver* receiver = handle.get()) each(*receiver);
}

void GlobalMessageEventManager::sendToReceivers(const std::string& message) {
    deliver([&](GlobalMessageEventReceiver& r) { r.globalMessage(message); });
}

void GlobalMessageEventManager::sendToReceivers(const std::string& message,
                                                const platform::Sprite& sprite) {
    deliver([&](GlobalMessageEventReceiver& r) { r.globalImage(message, sprite); });
}

} // namespace holdout
