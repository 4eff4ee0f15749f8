// Output hand-over and the clamped global volume.
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>

namespace holdout::platform {

// Swaps outputs while keeping output_ non-null and at the current global volume.
void AudioSystem::setOutput(std::shared_ptr<AudioOutput> output) {
    // Read before the move below, which leaves output empty.
    silent_ = !output;
    output_ = output ? std::move(output) : std::make_shared<SilentAudioOutput>();
    output_->setMasterVolume(masterVolume_);
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    output_->setMasterVolume(masterVolume_);
}

} // namespace holdout::platform
