// Loading the remembered position, the debounced save and the position text.
#include "services/saveSlider.hpp"

#include "platform/log/Log.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {
// Restores a slider's position at start-up and writes later moves after a pause. setSliderValue
// puts each new position in m_sliderValue and replaces the waiting save with a new one; the save
// reads the field only when it writes, so the latest position is stored. savedSliderValue is
// updated only on load and save.
int nextSliderNumber = 0; // numbers the sliders without a constant key within a run
}

void saveSlider::describe(platform::TypeBuilder<saveSlider>& t) {
    t.field("valueOnFirstStartup", &saveSlider::valueOnFirstStartup)
        .field("useConstantKey", &saveSlider::useConstantKey)
        .field("prefsKey", &saveSlider::prefsKey)
        .field("optSliderOutput", &saveSlider::optSliderOutput)
        .field("optTextSliderValuetext", &saveSlider::optTextSliderValuetext)
        .field("showDebugInformation", &saveSlider::showDebugInformation)
        .field("callCounter", &saveSlider::callCounter)
        .field("m_sliderValue", &saveSlider::m_sliderValue)
        .field("savedSliderValue", &saveSlider::savedSliderValue);
    t.op("setSliderValue", &saveSlider::setSliderValue);
}

void saveSlider::start() {
    // Replaces whatever key the scene gave: the first such slider to start gets slider_1, the next
    // slider_2, so the starting order decides the keys.
    if (!useConstantKey) prefsKey = "slider_" + std::to_string(++nextSliderNumber);
    platform::PreferenceStore& prefs = world()->prefs();
    if (!prefs.hasKey(prefsKey)) {
        m_sliderValue = valueOnFirstStartup;
        save();
    } else {
        m_sliderValue = prefs.getFloat(prefsKey);
        savedSliderValue = m_sliderValue;
    }
    // Moving the slider tells its listeners (a volume slider sets the volume); the save it
    // starts writes the same position again.
    if (optSliderOutput) optSliderOutput->setValue(m_sliderValue);
    showText();
}

void saveSlider::setSliderValue(float sliderValue) {
    m_sliderValue = sliderValue;
    // Without this stop, each earlier task would also run to its end and write. With moves at 0,
    // 0.1 and 0.2 s, only the last task survives and writes at about 0.5 s.
    pending_.stop();
    pending_ = startTask(saveTask());
    showText();
}

platform::Task saveSlider::saveTask() {
    ++callCounter;
    platform::World* w = world();
    // The time is checked once a frame, so the write falls on the first frame at or past the 0.3
    // s.
    const float startedAt = w->time().realtimeSinceStartup();
    while (w->time().realtimeSinceStartup() - startedAt < 0.3f) co_await platform::nextFrame();
    save();
}

void saveSlider::save() {
    if (showDebugInformation)
        log::info("save slider to " + prefsKey + ". " + std::to_string(callCounter) + " calls ignored.");
    callCounter = 0;
    world()->prefs().setFloat(prefsKey, m_sliderValue);
    savedSliderValue = m_sliderValue;
}

void saveSlider::showText() {
    if (optTextSliderValuetext) optTextSliderValuetext->setText(platform::NumberFormat::format(m_sliderValue, "0.00"));
}

} // namespace holdout
