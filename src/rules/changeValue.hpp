// A list of value changes that designers call from an event list (a button, an animation, the
// end of a card): each change in order, as a card's result applies it (add, set, or a drawn
// amount), so limits, store, change display and limit lists apply as usual.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class changeValue final : public platform::Component {
public:
    // --- designer fields
    std::vector<EventScript::resultModifier> valuesToChange;

    static void describe(platform::TypeBuilder<changeValue>& t);

    // --- bindable operations
    void ChangeValues();
};

} // namespace holdout
