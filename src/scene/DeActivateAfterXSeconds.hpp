// Shows an object for a while from the moment this component wakes: deactivateThis is switched
// on, and off after afterXSeconds of game time (a hint shown once when a screen opens).
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class DeActivateAfterXSeconds final : public platform::Component {
public:
    // --- designer fields
    platform::Handle<platform::GameObject> deactivateThis;
    float afterXSeconds = 0;

    static void describe(platform::TypeBuilder<DeActivateAfterXSeconds>& t);

    // --- lifecycle
    void awake() override;

private:
    platform::Task showFor();
};

} // namespace holdout
