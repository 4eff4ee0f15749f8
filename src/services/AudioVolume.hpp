// The sound on/off switch: silent from the moment it wakes until the setting is read; the
// setting is an int in the plain preference store (1 on, -1 off, 0 or absent at the first run,
// which turns the sound on), shown by a toggle whose changes call `changeVolumeSetting`.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class AudioVolume final : public platform::Component {
public:
    bool soundActivated = true;
    platform::Handle<platform::Toggle> Sound_toggle;
    std::string keySound = "sound_onOff";

    static void describe(platform::TypeBuilder<AudioVolume>& t);

    void awake() override;
    void start() override;

    // --- bindable operations
    void changeVolumeSetting();

private:
    void readSetting();
};

} // namespace holdout
