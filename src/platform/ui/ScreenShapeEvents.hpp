// Event lists for the shape of the window: OnPortrait or OnLandscape runs before the object's
// first frame for the shape the window has, and again each time the shape flips (a window turned
// or resized across `landscapeAspect`, width over height). Lets a scene place widgets differently
// in a wide window, for instance through UIPositionSwitcher. Reads the screen size from the World's
// Input.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class ScreenShapeEvents final : public Component {
public:
    // --- designer fields
    float landscapeAspect = 1.0f; // wider than this many times the height is landscape
    EventList OnPortrait;
    EventList OnLandscape;

    static void describe(TypeBuilder<ScreenShapeEvents>& t);

    // --- lifecycle
    void start() override;
    void update() override;

private:
    void tell(bool force);
    int shape_ = -1; // -1 not told yet, 0 portrait, 1 landscape
};

} // namespace holdout::platform
