// The slider's share of its maximum as the global volume (a slider without a maximum leaves it).
#include "services/sliderToVolume.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void sliderToVolume::describe(platform::TypeBuilder<sliderToVolume>& t) {
    t.field("volumeSlider", &sliderToVolume::volumeSlider);
    t.op("setVolume", &sliderToVolume::setVolume);
}

void sliderToVolume::setVolume(float value) {
    const float maximum = volumeSlider ? volumeSlider->maxValue() : 1.0f;
    if (maximum == 0) return;
    world()->state<platform::AudioSystem>().setMasterVolume(value / maximum);
}

} // namespace holdout
