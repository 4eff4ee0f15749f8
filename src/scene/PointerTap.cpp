// Tap detection, each frame after the widgets have routed the pointer: a press the interface
// took is never a tap, and a press that travels too far or lasts too long stops being one.
#include "scene/PointerTap.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void PointerTap::describe(platform::TypeBuilder<PointerTap>& t) {
    t.field("maxTravel", &PointerTap::maxTravel)
        .field("maxSeconds", &PointerTap::maxSeconds)
        .field("OnTap", &PointerTap::OnTap);
}

void PointerTap::update() {
    platform::World& w = *world();
    const platform::Input& input = w.input();
    const float now = w.time().realtimeSinceStartup();
    const float travel = maxTravel * static_cast<float>(std::max(1, input.screenHeight()));
    if (input.pointerWentDown()) {
        pressed_ = !platform::UiPointerRouter::of(w).pointerCaptured();
        pressAt_ = input.pointerPosition();
        pressTime_ = now;
    }
    if (!pressed_) return;
    if ((input.pointerPosition() - pressAt_).length() > travel || now - pressTime_ > maxSeconds) {
        pressed_ = false;
        return;
    }
    if (input.pointerWentUp()) {
        pressed_ = false;
        OnTap.invoke();
    }
}

} // namespace holdout
