// The tag test of OnContactTag. Tags are compared exactly, case and all; the debug line is
// written for every contact, tagged or not.
#include "scene/OnContactTag.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void OnContactTag::describe(platform::TypeBuilder<OnContactTag>& t) {
    t.field("Tag", &OnContactTag::Tag)
        .field("isEnabled", &OnContactTag::isEnabled)
        .field("debug", &OnContactTag::debug)
        .field("onContact", &OnContactTag::onContact);
}

void OnContactTag::contactBegan(platform::GameObject& other) {
    if (debug) log::info("Debug");
    if (other.tag == Tag && isEnabled) onContact.invoke();
}

} // namespace holdout
