// The senders' delivery, with the scene search for a game whose receivers have not started: the
// receivers found are gathered first, as an event list may change the scene.
#include "scene/GlobalMessageEventSender.hpp"

#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Scene.hpp"
#include "platform/world/World.hpp"
#include "scene/GlobalMessageEventManager.hpp"
#include "scene/GlobalMessageEventReceiver.hpp"

namespace holdout {

// Makes GlobalMessage bindable by name and carries a trigger to the receivers by one of two
// routes. broadcast uses the manager when there is one and otherwise searches the scenes itself.
// On both routes a null sprite means a plain trigger, which is what GlobalMessage passes.
void GlobalMessageEventSender::describe(platform::TypeBuilder<GlobalMessageEventSender>& t) {
    t.op("GlobalMessage", &GlobalMessageEventSender::GlobalMessage);
}

void GlobalMessageEventSender::GlobalMessage(const std::string& trigger) {
    broadcast(*world(), trigger, nullptr);
}

void GlobalMessageEventSender::broadcast(platform::World& world, const std::string& trigger,
                                         const platform::Sprite* sprite) {
    if (GlobalMessageEventManager::instance()) {
        if (sprite)
            GlobalMessageEventManager::sendToReceivers(trigger, *sprite);
        else
            GlobalMessageEventManager::sendToReceivers(trigger);
        // The manager's route ends here, so a receiver is never reached a second time by the
        // search below.
        return;
    }
    log::warning("'GlobalMessageEventManager' is missing. This shouldn't happen, if one receiver "
                 "was or is within the game.");
    std::vector<platform::Handle<GlobalMessageEventReceiver>> found;
    auto gather = [&](const platform::Scene& scene) {
        for (const auto& root : scene.roots()) {
            // An inactive root rules out its whole subtree; below an active one, each receiver is
            // still tested by itself.
            if (!root->activeInHierarchy()) continue;
            for (GlobalMessageEventReceiver* r :
                 root->getComponentsInChildren<GlobalMessageEventReceiver>())
                if (r->isActiveAndEnabled()) found.emplace_back(r);
        }
    };
    // There may be no active scene; the persistent one is searched either way, and its receivers
    // come last.
    if (const platform::Scene* scene = world.activeScene()) gather(*scene);
    gather(world.persistentScene());
    for (const auto& handle : found) {
        // Resolved only at its turn: a receiver destroyed by an earlier one's event list gives
        // null and is skipped.
        GlobalMessageEventReceiver* receiver = handle.get();
        if (!receiver) continue;
        if (sprite)
            receiver->globalImage(trigger, *sprite);
        else
            receiver->globalMessage(trigger);
    }
}

} // namespace holdout
