// Value and record display. Texts carry the display multiplier; sliders and fills show the raw
// numbers against the value's upper limit.
#include "rules/ValueDisplay.hpp"

#include "platform/text/NumberFormat.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

// Looks up one value in the registry and copies its current number and its recorded lowest and
// highest into the assigned widgets. start() fills them at once and then launches a task that
// repeats the same refresh, and event lists can call that refresh too. Each pass does the lookup
// and reads the records afresh, so nothing has to tell this component about a change.
void ValueDisplay::describe(platform::TypeBuilder<ValueDisplay>& t) {
    t.field("vs", &ValueDisplay::vs)
        .field("valueTyp", &ValueDisplay::valueTyp)
        .field("currentValueText", &ValueDisplay::currentValueText)
        .field("minValueText", &ValueDisplay::minValueText)
        .field("maxValueText", &ValueDisplay::maxValueText)
        .field("currentValueSlider", &ValueDisplay::currentValueSlider)
        .field("minValueSlider", &ValueDisplay::minValueSlider)
        .field("maxValueSlider", &ValueDisplay::maxValueSlider)
        .field("currentValueImage", &ValueDisplay::currentValueImage)
        .field("minValueImage", &ValueDisplay::minValueImage)
        .field("maxValueImage", &ValueDisplay::maxValueImage)
        .field("formatter", &ValueDisplay::formatter)
        .field("displayMultiplier", &ValueDisplay::displayMultiplier)
        .field("currentValuePrefix", &ValueDisplay::currentValuePrefix)
        .field("currentValueSuffix", &ValueDisplay::currentValueSuffix)
        .field("currentValueUseCommas", &ValueDisplay::currentValueUseCommas);
    t.op("showMinMaxValue", &ValueDisplay::showMinMaxValue);
}

void ValueDisplay::start() {
    // Shown before the task starts, as its first refresh comes only after a full second.
    showMinMaxValue();
    startTask(refreshEverySecond());
}

platform::Task ValueDisplay::refreshEverySecond() {
    while (true) {
        // Real time: a paused or slowed game still shows current numbers.
        co_await platform::realSeconds(1.0f);
        showMinMaxValue();
    }
}

void ValueDisplay::showMinMaxValue() {
    valueManager* registry = valueManager::instance();
    ValueScript* script = registry ? registry->getFirstFittingValue(valueTyp) : nullptr;
    // Reset even when nothing was found, so vs does not keep a script from an earlier pass; the
    // widgets then keep their last contents.
    vs.reset(script);
    if (!script) return;
    using platform::NumberFormat;
    float lowest = script->getMinValue(), highest = script->getMaxValue(), current = script->value;
    // Only the texts are multiplied: with a multiplier of 100, a value of 0.25 is written as 25.
    if (auto* t = maxValueText.get()) t->setText(NumberFormat::format(highest * displayMultiplier, formatter));
    if (auto* t = minValueText.get()) t->setText(NumberFormat::format(lowest * displayMultiplier, formatter));
    if (auto* t = currentValueText.get()) {
        // The comma pattern replaces the designer's formatter for the current value; the lowest
        // and highest texts still use formatter.
        std::string_view pattern = currentValueUseCommas ? std::string_view("n0") : std::string_view(formatter);
        t->setText(currentValuePrefix + NumberFormat::format(current * displayMultiplier, pattern) + currentValueSuffix);
    }
    float limit = script->limits.max;
    auto place = [limit](platform::Slider* s, float v) {
        if (!s) return;
        // The maximum goes in first, so the number is set against this value's scale and not an
        // older one.
        s->setMaxValue(limit);
        s->setValue(v);
    };
    place(currentValueSlider.get(), current);
    place(minValueSlider.get(), lowest);
    place(maxValueSlider.get(), highest);
    auto fill = [limit](platform::Image* img, float v) {
        // The fill is the share of the upper limit: 30 of 120 gives 0.25.
        if (img) img->setFillAmount(v / limit);
    };
    fill(currentValueImage.get(), current);
    fill(minValueImage.get(), lowest);
    fill(maxValueImage.get(), highest);
}

} // namespace holdout
