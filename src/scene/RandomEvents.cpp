// The draw of RandomEvents from its own stream, seeded from the World's seed (mixed with a
// constant, so the stream is not the World's own sequence again); the list is copied before it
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
    if (!seeded_) {
        draws_.setSeed(world()->random().seed() ^ 0x9e3779b97f4a7c15ull);
        seeded_ = true;
    }
    const int index = draws_.range(0, static_cast<int>(randomEvents.size()));
    platform::EventList list = randomEvents[static_cast<std::size_t>(index)];
    list.invoke();
}

} // namespace holdout
