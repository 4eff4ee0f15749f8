// The per-frame switch of valueDependentEnable: the object is touched only when its state must
// change, so a designer list that switches it meanwhile is overruled at most once a frame.
#include "rules/valueDependentEnable.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void valueDependentEnable::describe(platform::TypeBuilder<valueDependentEnable>& t) {
    t.field("value", &valueDependentEnable::value)
        .field("go", &valueDependentEnable::go)
        .field("limitToEnable", &valueDependentEnable::limitToEnable);
}

void valueDependentEnable::update() {
    const ValueScript* script = value.get();
    platform::GameObject* object = go.get();
    if (!script || !object) return;
    const bool show = script->value >= limitToEnable;
    if (object->activeSelf() != show) object->setActive(show);
}

} // namespace holdout
