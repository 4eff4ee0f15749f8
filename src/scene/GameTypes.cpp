// The list of game component types by designer name, registered in five parts (each in its own
// file, in this order: the order is the registry's listing, which the term list follows).
#include "scene/GameTypes.hpp"

#include <mutex>

#include "platform/PlatformTypes.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "scene/CoreTypes.hpp"
#include "scene/RecordTypes.hpp"
#include "scene/SceneTypes.hpp"
#include "scene/ServiceTypes.hpp"
#include "scene/StoryTypes.hpp"

namespace holdout {

void GameTypes::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerPlatformTypes();
        auto& r = platform::TypeRegistry::global();
        CoreTypes::registerIn(r);
        StoryTypes::registerIn(r);
        RecordTypes::registerIn(r);
        SceneTypes::registerIn(r);
        ServiceTypes::registerIn(r);
    });
}

} // namespace holdout
