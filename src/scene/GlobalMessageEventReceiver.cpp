// Receiving: every matching entry in array order. The tables are walked by index, as an event
// list may change the configuration it came from.
#include "scene/GlobalMessageEventReceiver.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "scene/GlobalMessageEventManager.hpp"

namespace holdout {

void GlobalMessageEventReceiver::MessageEvent::describe(platform::Fields<MessageEvent>& f) {
    f.field("trigger", &MessageEvent::trigger).field("_event", &MessageEvent::_event);
}

void GlobalMessageEventReceiver::MessageImage::describe(platform::Fields<MessageImage>& f) {
    f.field("trigger", &MessageImage::trigger).field("targetImage", &MessageImage::targetImage);
}

void GlobalMessageEventReceiver::describe(platform::TypeBuilder<GlobalMessageEventReceiver>& t) {
    t.field("MessageEvents", &GlobalMessageEventReceiver::MessageEvents)
        .field("MessageImages", &GlobalMessageEventReceiver::MessageImages);
}

void GlobalMessageEventReceiver::start() {
    if (!GlobalMessageEventManager::instance()) {
        platform::GameObject* holder = world()->createObject("GlobalMessageEventManager");
        // Waking makes it the instance; the explicit step is the manager's own public one.
        holder->addComponent<GlobalMessageEventManager>()->buildAwake();
    }
    GlobalMessageEventManager::registerMessageReceiver(this);
    registered_ = true;
}

void GlobalMessageEventReceiver::onDestroy() {
    if (registered_) GlobalMessageEventManager::unregisterMessageReceiver(this);
    registered_ = false;
}

void GlobalMessageEventReceiver::globalMessage(const std::string& trigger) {
    for (std::size_t i = 0; i < MessageEvents.size(); ++i) {
        if (MessageEvents[i].trigger != trigger) continue;
        platform::EventList list = MessageEvents[i]._event;
        list.invoke();
    }
}

void GlobalMessageEventReceiver::globalImage(const std::string& trigger,
                                             const platform::Sprite& sprite) {
    for (const MessageImage& entry : MessageImages)
        if (entry.trigger == trigger)
            if (platform::Image* image = entry.targetImage.get()) image->setSprite(sprite);
}

} // namespace holdout
