// The tag test of OnEnterTag. Tags are compared exactly, case and all.
// Entries come from the World's contact pass, before the frame's updates.
#include "scene/OnEnterTag.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void OnEnterTag::describe(platform::TypeBuilder<OnEnterTag>& t) {
    t.field("Tag", &OnEnterTag::Tag)
        .field("isEnabled", &OnEnterTag::isEnabled)
        .field("onEnter", &OnEnterTag::onEnter);
}

void OnEnterTag::triggerEntered(platform::GameObject& other) {
    if (other.tag == Tag && isEnabled) onEnter.invoke();
}

} // namespace holdout
