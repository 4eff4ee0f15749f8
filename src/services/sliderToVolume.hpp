// A slider that sets the global volume: its value over its maximum, bound to its changes.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class sliderToVolume final : public platform::Component {
public:
    platform::Handle<platform::Slider> volumeSlider;

    static void describe(platform::TypeBuilder<sliderToVolume>& t);

    // --- bindable operations
    void setVolume(float value);
};

} // namespace holdout
