// The erase goes through the store's own deleteAll at once, and the application is asked to
// start again over an empty store: the components of the running scene still hold their values
// and records and would write them back as the scene ends, so the front end erases the store
// once more after this World's last save, and the next World begins as a first start.
#include "scene/DeletePreferences.hpp"

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void DeletePreferences::describe(platform::TypeBuilder<DeletePreferences>& t) {
    t.op("DeleteAll", &DeletePreferences::DeleteAll);
}

void DeletePreferences::DeleteAll() {
    world()->prefs().deleteAll();
    world()->requestRestart(true);
}

} // namespace holdout
