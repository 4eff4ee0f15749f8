// The parameter write of AnimationInt; without an animator nothing happens. The animator creates
// the parameter on first use, so a controller need not declare it.
#include "scene/AnimationInt.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void AnimationInt::describe(platform::TypeBuilder<AnimationInt>& t) {
    t.field("targetAnimation", &AnimationInt::targetAnimation)
        .field("IntName", &AnimationInt::IntName);
    t.op("setInt", &AnimationInt::setInt);
}

void AnimationInt::setInt(int value) {
    if (platform::Animator* animator = targetAnimation.get()) animator->setInteger(IntName, value);
}

} // namespace holdout
