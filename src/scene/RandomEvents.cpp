// The draw of RandomEvents from the World's seeded random source; the list is copied before it
// runs, as it may change the component.
#include "scene/RandomEvents.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void RandomEvents::describe(platform::TypeBuilder<RandomEvents>& t) {
    t.field("randomEvents", &RandomEvents::randomEvents);
    t.op("executeRandomEvent", &RandomEvents::executeRandomEvent);
}

void RandomEvents::executeRandomEvent() {
    if (randomEvents.empty()) return;
    const int index = world()->random().range(0, static_cast<int>(randomEvents.size()));
    platform::EventList list = randomEvents[static_cast<std::size_t>(index)];
    list.invoke();
}

} // namespace holdout
