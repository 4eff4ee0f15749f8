// The first-run test of firstStartObjectSetter, in the plain store (kept when the secure store's
// entries are erased by hand, gone with the whole store).
#include "scene/firstStartObjectSetter.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void firstStartObjectSetter::describe(platform::TypeBuilder<firstStartObjectSetter>& t) {
    t.field("objectsToDeactivate", &firstStartObjectSetter::objectsToDeactivate)
        .field("objectToActivate", &firstStartObjectSetter::objectToActivate);
}

void firstStartObjectSetter::start() {
    platform::PreferenceStore& store = world()->prefs();
    if (store.getInt(firstStartKey, 0) != 0) return;
    for (const auto& handle : objectsToDeactivate)
        if (platform::GameObject* o = handle.get()) o->setActive(false);
    if (platform::GameObject* o = objectToActivate.get()) o->setActive(true);
    store.setInt(firstStartKey, 1);
}

} // namespace holdout
