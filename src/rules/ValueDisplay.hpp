// Shows one value with the lowest and highest values reached at the end of earlier reigns, as
// texts, sliders and filled images, refreshed once a second of real time. Every widget is
// optional. Builds on the value registry and ValueScript's records.
#pragma once

#include <string>

#include "platform/task/Task.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class ValueDisplay final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<ValueScript> vs; // looked up from valueTyp, not set by designers
    valueDefinitions::values valueTyp = valueDefinitions::values::name;
    platform::Handle<platform::Text> currentValueText, minValueText, maxValueText;
    platform::Handle<platform::Slider> currentValueSlider, minValueSlider, maxValueSlider;
    platform::Handle<platform::Image> currentValueImage, minValueImage, maxValueImage;
    std::string formatter = "0";
    float displayMultiplier = 1;
    std::string currentValuePrefix, currentValueSuffix;
    bool currentValueUseCommas = false;

    static void describe(platform::TypeBuilder<ValueDisplay>& t);

    // --- lifecycle
    void start() override;

    // --- display
    void showMinMaxValue();

private:
    platform::Task refreshEverySecond();
};

} // namespace holdout
