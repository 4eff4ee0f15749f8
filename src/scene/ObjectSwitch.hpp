// Switches scene objects on and off from a designer list (a button that opens a screen):
// switchObjects() deactivates every object of deactivateGOs, then activates every object of
// activateGOs.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class ObjectSwitch final : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::Handle<platform::GameObject>> deactivateGOs;
    std::vector<platform::Handle<platform::GameObject>> activateGOs;

    static void describe(platform::TypeBuilder<ObjectSwitch>& t);

    // --- bindable operations
    void switchObjects();
};

} // namespace holdout
