// The wait of DeActivateAfterXSeconds, from its wake-up; placed on the object it hides, it wakes
// when that object is first shown (the default game's first-start hint).
#include "scene/DeActivateAfterXSeconds.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void DeActivateAfterXSeconds::describe(platform::TypeBuilder<DeActivateAfterXSeconds>& t) {
    t.field("deactivateThis", &DeActivateAfterXSeconds::deactivateThis)
        .field("afterXSeconds", &DeActivateAfterXSeconds::afterXSeconds);
}

void DeActivateAfterXSeconds::awake() {
    startTask(showFor());
}

platform::Task DeActivateAfterXSeconds::showFor() {
    if (platform::GameObject* o = deactivateThis.get()) o->setActive(true);
    co_await platform::seconds(afterXSeconds);
    if (platform::GameObject* o = deactivateThis.get()) o->setActive(false);
}

} // namespace holdout
