// The parameter write of AnimationBool; without an animator nothing happens. The animator creates
// the parameter on first use, so a controller need not declare it.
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
