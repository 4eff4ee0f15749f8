// The designer field of ButtonPressed and the Animator bool beside it. The pointer router sets
// and clears them through the pointer handler's calls, before the frame's updates read them.
#include "scene/ButtonPressed.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void ButtonPressed::describe(platform::TypeBuilder<ButtonPressed>& t) {
    t.field("ispressed", &ButtonPressed::ispressed);
}

void ButtonPressed::setPressed(bool pressed) {
    ispressed = pressed;
    if (auto* animator = gameObject()->getComponent<platform::Animator>())
        animator->setBool("ispressed", pressed);
}

} // namespace holdout
