// The base of a component that hears the pointer go down and up on its object's widgets: any
// graphic that catches the pointer (a raycast target), not only buttons and other Selectables.
// The pointer router tells every handler on the nearest object, from the widget hit upward, that
// has one; the same handlers hear the release, wherever the pointer is then.
#pragma once

#include "platform/world/Component.hpp"

namespace holdout::platform {

class PointerHandler : public Component {
public:
    // --- pointer events (from the router, before the frame's updates)
    virtual void pointerDown() = 0;
    virtual void pointerUp() = 0;
};

} // namespace holdout::platform
