// Closes a screen with the back key (Escape, or a phone's back button): deactivate() switches
// deactivateGO off and activateGO on, on the key or from a designer list (a close button).
// While it is active it takes the back key: the ExitScript does not quit on the same press.
#pragma once

#include <cstdint>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class BackDeActivate final : public platform::Component {
public:
    // --- designer fields, each optional
    platform::Handle<platform::GameObject> deactivateGO;
    platform::Handle<platform::GameObject> activateGO;

    static void describe(platform::TypeBuilder<BackDeActivate>& t);

    // --- lifecycle
    void update() override;

    // --- bindable operations
    void deactivate();

    // --- the back key of this frame
    // Whether a BackDeActivate took this frame's back key press.
    static bool backKeyTaken();

private:
    struct TakenAt {
        std::int64_t frame = -1;
    };
};

} // namespace holdout
