// A slider whose position is remembered as a float in the plain preference store. A burst of
// changes is written once, 0.3 s of real time after the last of them; an optional text shows the
// position with two decimals.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class saveSlider final : public platform::Component {
public:
    float valueOnFirstStartup = 1;
    bool useConstantKey = true;
    std::string prefsKey = "slider_0";
    platform::Handle<platform::Slider> optSliderOutput;
    platform::Handle<platform::Text> optTextSliderValuetext;
    bool showDebugInformation = false;
    int callCounter = 0;
    float m_sliderValue = 0;
    float savedSliderValue = 0;

    static void describe(platform::TypeBuilder<saveSlider>& t);

    void start() override;

    // --- bindable operations
    void setSliderValue(float sliderValue);

private:
    platform::Task saveTask();
    void save();
    void showText();
    platform::TaskHandle pending_;
};

} // namespace holdout
