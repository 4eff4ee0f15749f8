// One of several event lists, drawn at random: executeRandomEvent() invokes the list at an index
// drawn uniformly from the World's random source; nothing when there are none.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class RandomEvents final : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::EventList> randomEvents;

    static void describe(platform::TypeBuilder<RandomEvents>& t);

    // --- bindable operations
    void executeRandomEvent();
};

} // namespace holdout
