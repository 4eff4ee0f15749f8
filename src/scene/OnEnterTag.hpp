// An event list for tagged objects entering a trigger volume: when another object's collider
// starts to overlap a trigger collider of this object (or a trigger of its own meets this one),
// its tag equals Tag and isEnabled is set, onEnter runs.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/ContactListener.hpp"

namespace holdout {

class OnEnterTag final : public platform::Component, public platform::ContactListener {
public:
    // --- designer fields, in declaration order
    std::string Tag = "Player";
    bool isEnabled = true;
    platform::EventList onEnter;

    static void describe(platform::TypeBuilder<OnEnterTag>& t);

    // --- contacts
    void triggerEntered(platform::GameObject& other) override;
};

} // namespace holdout
