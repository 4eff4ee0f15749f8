// Reads the switch as its owner stores it: a bool of SecurePlayerPrefs, or an int of the plain
// store where anything but 0 is on.
#include "services/SavedSwitchToggle.hpp"

#include "platform/prefs/PreferenceStore.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void SavedSwitchToggle::describe(platform::TypeBuilder<SavedSwitchToggle>& t) {
    t.field("toggle", &SavedSwitchToggle::toggle)
        .field("key", &SavedSwitchToggle::key)
        .field("secure", &SavedSwitchToggle::secure)
        .field("valueWhenAbsent", &SavedSwitchToggle::valueWhenAbsent);
    t.op("refresh", &SavedSwitchToggle::refresh);
}

void SavedSwitchToggle::start() {
    refresh();
}

void SavedSwitchToggle::refresh() {
    if (platform::Toggle* shown = toggle.get()) shown->setIsOnWithoutNotify(storedState());
}

bool SavedSwitchToggle::storedState() const {
    if (secure)
        return SecurePlayerPrefs::HasKey(key) ? SecurePlayerPrefs::GetBool(key) : valueWhenAbsent;
    const platform::PreferenceStore& store = world()->prefs();
    return store.hasKey(key) ? store.getInt(key, 0) != 0 : valueWhenAbsent;
}

} // namespace holdout
