// Registration of the component types of the scene components: delays, exit, back-key screens, switches and keys to event lists.
#include "scene/SceneTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "scene/BackActivate.hpp"
#include "scene/BackDeActivate.hpp"
#include "scene/DelayedEvent.hpp"
#include "scene/ExitScript.hpp"
#include "scene/KeyboardToEvent.hpp"
#include "scene/ObjectSwitch.hpp"

namespace holdout {

void SceneTypes::registerIn(platform::TypeRegistry& r) {
    r.add<DelayedEvent>("DelayedEvent");
    r.add<ExitScript>("ExitScript");
    r.add<BackActivate>("BackActivate");
    r.add<BackDeActivate>("BackDeActivate");
    r.add<ObjectSwitch>("ObjectSwitch");
    r.add<KeyboardToEvent>("KeyboardToEvent");
}

} // namespace holdout
