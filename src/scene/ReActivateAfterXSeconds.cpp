// The wait of ReActivateAfterXSeconds ends with the component: switched off before the time is
// up, the object stays hidden until the component is active again.
#include "scene/ReActivateAfterXSeconds.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void ReActivateAfterXSeconds::describe(platform::TypeBuilder<ReActivateAfterXSeconds>& t) {
    t.field("reactivateThis", &ReActivateAfterXSeconds::reactivateThis)
        .field("afterXSeconds", &ReActivateAfterXSeconds::afterXSeconds);
}

void ReActivateAfterXSeconds::onEnable() {
    startTask(hideFor());
}

platform::Task ReActivateAfterXSeconds::hideFor() {
    if (platform::GameObject* o = reactivateThis.get()) o->setActive(false);
    co_await platform::seconds(afterXSeconds);
    if (platform::GameObject* o = reactivateThis.get()) o->setActive(true);
}

} // namespace holdout
