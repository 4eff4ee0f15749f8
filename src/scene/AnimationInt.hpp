// Sets one int parameter of an animator from a designer list: setInt(value) sets the parameter
// named IntName of targetAnimation (a toggle driving an open / closed pose).
#pragma once

#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class AnimationInt final : public platform::Component {
public:
    // --- designer fields
    platform::Handle<platform::Animator> targetAnimation;
    std::string IntName = "int";

    static void describe(platform::TypeBuilder<AnimationInt>& t);

    // --- bindable operations
    void setInt(int value);
};

} // namespace holdout
