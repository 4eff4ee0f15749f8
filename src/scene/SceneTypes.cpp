// Registration of the component types of the scene components: delays, exit, back-key screens, switches, keys and taps to event lists, and the typewriter text.
#include "scene/SceneTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "scene/BackActivate.hpp"
#include "scene/BackDeActivate.hpp"
#include "scene/DelayedEvent.hpp"
#include "scene/ExitScript.hpp"
#include "scene/KeyboardToEvent.hpp"
#include "scene/ObjectSwitch.hpp"
#include "scene/PointerTap.hpp"
#include "services/DovelTypewriter.hpp"

namespace holdout {

void SceneTypes::registerIn(platform::TypeRegistry& r) {
    r.add<DelayedEvent>("DelayedEvent");
    r.add<ExitScript>("ExitScript");
    r.add<BackActivate>("BackActivate");
    r.add<BackDeActivate>("BackDeActivate");
    r.add<ObjectSwitch>("ObjectSwitch");
    r.add<KeyboardToEvent>("KeyboardToEvent");
    r.add<PointerTap>("PointerTap");
    r.add<DovelTypewriter>("DovelTypewriter");
}

} // namespace holdout
