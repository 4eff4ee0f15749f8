// The erase goes through the store's own deleteAll, committed with the frame like any write;
// components that still hold values write them again when they next save.
#include "scene/DeletePreferences.hpp"

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void DeletePreferences::describe(platform::TypeBuilder<DeletePreferences>& t) {
    t.op("DeleteAll", &DeletePreferences::DeleteAll);
}

void DeletePreferences::DeleteAll() {
    world()->prefs().deleteAll();
}

} // namespace holdout
