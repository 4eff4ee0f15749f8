// The parameter write of AnimationBool; without an animator nothing happens.
#include "scene/AnimationBool.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void AnimationBool::describe(platform::TypeBuilder<AnimationBool>& t) {
    t.field("targetAnimation", &AnimationBool::targetAnimation)
        .field("BoolName", &AnimationBool::BoolName);
    t.op("setBool", &AnimationBool::setBool);
}

void AnimationBool::setBool(bool value) {
    if (platform::Animator* animator = targetAnimation.get()) animator->setBool(BoolName, value);
}

} // namespace holdout
