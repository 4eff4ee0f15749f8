// Keys mapped to designer event lists: every frame, for each entry in order, its keyDown list
// when the key went down this frame, then its keyUp list when it went up. The default game's
// fallen-camp screen goes on to the next reign on Return or Space this way.
#pragma once

#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/input/Input.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class KeyboardToEvent final : public platform::Component {
public:
    struct C_KeyEvent {
        platform::KeyCode key = platform::KeyCode::None;
        platform::EventList keyDown;
        platform::EventList keyUp;
        static void describe(platform::Fields<C_KeyEvent>& f);
    };

    // --- designer fields
    std::vector<C_KeyEvent> keyEvents;

    static void describe(platform::TypeBuilder<KeyboardToEvent>& t);

    // --- lifecycle
    void update() override;
};

} // namespace holdout
