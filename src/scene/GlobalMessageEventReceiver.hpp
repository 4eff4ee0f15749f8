// A receiver of the message bus: a table of triggers to event lists and of triggers to image
// widgets that take a sent sprite. Before its first frame it registers with the manager (making
// one when there is none); when destroyed it unregisters. Triggers match exactly, case and all.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/ui/Image.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class GlobalMessageEventReceiver final : public platform::Component {
public:
    struct MessageEvent {
        std::string trigger;
        platform::EventList _event;
        static void describe(platform::Fields<MessageEvent>& f);
    };
    struct MessageImage {
        std::string trigger;
        platform::Handle<platform::Image> targetImage;
        static void describe(platform::Fields<MessageImage>& f);
    };

    // --- designer fields, in declaration order
    std::vector<MessageEvent> MessageEvents;
    std::vector<MessageImage> MessageImages;

    static void describe(platform::TypeBuilder<GlobalMessageEventReceiver>& t);

    // --- lifecycle
    void start() override;
    void onDestroy() override;

    // --- receiving
    void globalMessage(const std::string& trigger);
    void globalImage(const std::string& trigger, const platform::Sprite& sprite);

private:
    bool registered_ = false;
};

} // namespace holdout
