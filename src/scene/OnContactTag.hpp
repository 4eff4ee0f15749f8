// An event list for contacts with tagged objects: when a solid collider of another object
// starts to touch one of this object's colliders and the other object's tag equals Tag, while
// isEnabled, onContact runs. With debug, every contact writes "Debug" to the log.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/ContactListener.hpp"

namespace holdout {

class OnContactTag final : public platform::Component, public platform::ContactListener {
public:
    // --- designer fields, in declaration order
    std::string Tag = "Player";
    bool isEnabled = true;
    bool debug = false;
    platform::EventList onContact;

    static void describe(platform::TypeBuilder<OnContactTag>& t);

    // --- contacts
    void contactBegan(platform::GameObject& other) override;
};

} // namespace holdout
