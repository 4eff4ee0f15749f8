// One of several event lists, drawn at random: executeRandomEvent() invokes the list at an index
// drawn uniformly; nothing when there are none. The draws come from a stream of the component's
// own, seeded from the World's seed at the first draw: as reproducible as the World's, and
// ambient life on a timer never shifts which cards the World's source deals.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Random.hpp"

namespace holdout {

class RandomEvents final : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::EventList> randomEvents;

    static void describe(platform::TypeBuilder<RandomEvents>& t);

    // --- bindable operations
    void executeRandomEvent();

private:
    platform::Random draws_;
    bool seeded_ = false;
};

} // namespace holdout
