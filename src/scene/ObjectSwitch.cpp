// Objects switched off, then on; a reference whose object is gone is passed over.
// Builds on GameObject activation.
#include "scene/ObjectSwitch.hpp"

#include "platform/world/GameObject.hpp"

namespace holdout {

void ObjectSwitch::describe(platform::TypeBuilder<ObjectSwitch>& t) {
    t.field("deactivateGOs", &ObjectSwitch::deactivateGOs)
        .field("activateGOs", &ObjectSwitch::activateGOs);
    t.op("switchObjects", &ObjectSwitch::switchObjects);
}

void ObjectSwitch::switchObjects() {
    for (const auto& go : deactivateGOs)
        if (platform::GameObject* object = go.get()) object->setActive(false);
    for (const auto& go : activateGOs)
        if (platform::GameObject* object = go.get()) object->setActive(true);
}

} // namespace holdout
