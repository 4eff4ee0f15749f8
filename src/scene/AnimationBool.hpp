// Sets one bool parameter of an animator from a designer list: setBool(value) sets the parameter
// named BoolName of targetAnimation (a toggle driving an open / closed pose).
#pragma once

#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class AnimationBool final : public platform::Component {
public:
    // --- designer fields
    platform::Handle<platform::Animator> targetAnimation;
    std::string BoolName = "bool";

    static void describe(platform::TypeBuilder<AnimationBool>& t);

    // --- bindable operations
    void setBool(bool value);
};

} // namespace holdout
