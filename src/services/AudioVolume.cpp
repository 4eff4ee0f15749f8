// Reading and storing the sound switch, and the global volume it sets.
#include "services/AudioVolume.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/world/World.hpp"

namespace holdout {

// Keeps the stored sound setting, the toggle and the master volume in step. Both the start and a
// toggle change end in readSetting(), which applies what the store holds.
void AudioVolume::describe(platform::TypeBuilder<AudioVolume>& t) {
    t.field("soundActivated", &AudioVolume::soundActivated)
        .field("Sound_toggle", &AudioVolume::Sound_toggle)
        .field("keySound", &AudioVolume::keySound);
    t.op("changeVolumeSetting", &AudioVolume::changeVolumeSetting);
}

void AudioVolume::awake() { world()->state<platform::AudioSystem>().setMasterVolume(0); }

void AudioVolume::start() { readSetting(); }

void AudioVolume::changeVolumeSetting() {
    const bool on = Sound_toggle && Sound_toggle->isOn();
    // Off is stored as -1 because 0 means a first run, which would turn the sound on again.
    world()->prefs().setInt(keySound, on ? 1 : -1);
    readSetting();
}

void AudioVolume::readSetting() {
    platform::PreferenceStore& prefs = world()->prefs();
    const int stored = prefs.getInt(keySound, 0);
    bool on = stored > 0;
    if (stored == 0) { // the first run
        prefs.setInt(keySound, 1);
        on = true;
    }
    soundActivated = on;
    // Set without notifying, so that showing the setting does not call changeVolumeSetting again.
    if (Sound_toggle) Sound_toggle->setIsOnWithoutNotify(on);
    world()->state<platform::AudioSystem>().setMasterVolume(on ? 1.0f : 0.0f);
}

} // namespace holdout
