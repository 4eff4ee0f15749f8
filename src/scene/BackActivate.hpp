// Opens something on the back key (Escape, or a phone's back button): activate() switches
// activateGO on, on the key or from a designer list. It sees the key only when no text field's
// edit and no open screen took it, and takes it itself: a press that opened a menu does not
// also quit.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class BackActivate final : public platform::Component {
public:
    // --- designer fields
    platform::Handle<platform::GameObject> activateGO;

    static void describe(platform::TypeBuilder<BackActivate>& t);

    // --- lifecycle
    void update() override;

    // --- bindable operations
    void activate();
};

} // namespace holdout
