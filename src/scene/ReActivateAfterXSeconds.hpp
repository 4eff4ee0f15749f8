// Hides an object for a while each time this component becomes active: reactivateThis is
// switched off, and on again after afterXSeconds of game time (a blinking hint, a cooldown).
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class ReActivateAfterXSeconds final : public platform::Component {
public:
    // --- designer fields
    platform::Handle<platform::GameObject> reactivateThis;
    float afterXSeconds = 0;

    static void describe(platform::TypeBuilder<ReActivateAfterXSeconds>& t);

    // --- lifecycle
    void onEnable() override;

private:
    platform::Task hideFor();
};

} // namespace holdout
