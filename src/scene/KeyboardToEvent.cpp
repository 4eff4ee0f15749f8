// Key presses and releases into event lists.
#include "scene/KeyboardToEvent.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void KeyboardToEvent::C_KeyEvent::describe(platform::Fields<C_KeyEvent>& f) {
    f.field("key", &C_KeyEvent::key)
        .field("keyDown", &C_KeyEvent::keyDown)
        .field("keyUp", &C_KeyEvent::keyUp);
}

void KeyboardToEvent::describe(platform::TypeBuilder<KeyboardToEvent>& t) {
    t.field("keyEvents", &KeyboardToEvent::keyEvents);
}

void KeyboardToEvent::update() {
    const platform::Input& input = world()->input();
    // A list may change the configuration (or end the scene): each entry is read as it comes.
    for (std::size_t i = 0; i < keyEvents.size(); ++i) {
        const platform::KeyCode key = keyEvents[i].key;
        if (input.keyDown(key)) {
            platform::EventList list = keyEvents[i].keyDown;
            list.invoke();
        }
        if (i < keyEvents.size() && input.keyUp(key)) {
            platform::EventList list = keyEvents[i].keyUp;
            list.invoke();
        }
    }
}

} // namespace holdout
