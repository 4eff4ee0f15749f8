// The World's sound: the output in use (silent until a front end installs its device), the
// global volume, and the voices handed to audio sources. Lives as World state, across scene
// loads, so the volume a settings component sets holds for every later scene.
#pragma once

#include <memory>

#include "platform/audio/AudioOutput.hpp"

namespace holdout::platform {

class AudioSystem {
public:
    AudioSystem() : output_(std::make_shared<SilentAudioOutput>()) {}

    AudioOutput& output() { return *output_; }
    // The front end's device (shared: the device outlives a World restarted in the same window);
    // the current global volume is handed to it at once. nullptr goes back to silence.
    void setOutput(std::shared_ptr<AudioOutput> output);
    bool silent() const { return silent_; }

    // The global volume, 0 to 1 (values outside are clamped).
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    AudioOutput::Voice newVoice() { return ++lastVoice_; }

private:
    std::shared_ptr<AudioOutput> output_;
    bool silent_ = true;
    float masterVolume_ = 1.0f;
    AudioOutput::Voice lastVoice_ = 0;
};

} // namespace holdout::platform
