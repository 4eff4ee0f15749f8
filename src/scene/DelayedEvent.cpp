// The delay task: the countdown shows from the first step; once it has run out, one more frame
// passes before AfterDelay, so a binding that reloads the scene sees the frame's changes saved.
#include "scene/DelayedEvent.hpp"

#include "platform/text/NumberFormat.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void DelayedEvent::C_UIDisplays::describe(platform::Fields<C_UIDisplays>& f) {
    f.field("countdownText", &C_UIDisplays::countdownText)
        .field("countdownFormat", &C_UIDisplays::countdownFormat)
        .field("countdownSlider", &C_UIDisplays::countdownSlider);
}

void DelayedEvent::describe(platform::TypeBuilder<DelayedEvent>& t) {
    t.field("retriggerable", &DelayedEvent::retriggerable)
        .field("unscaledTime", &DelayedEvent::unscaledTime)
        .field("startOnStart", &DelayedEvent::startOnStart)
        .field("delay", &DelayedEvent::delay)
        .field("countdownDisplay", &DelayedEvent::countdownDisplay)
        .field("AfterDelay", &DelayedEvent::AfterDelay)
        .field("timerActive", &DelayedEvent::timerActive);
    t.op("startEventdelay", &DelayedEvent::startEventdelay);
}

void DelayedEvent::start() {
    if (startOnStart) running_ = startTask(delayTask());
}

void DelayedEvent::startEventdelay() {
    if (retriggerable) running_.stop();
    else if (timerActive) return;
    running_ = startTask(delayTask());
}

platform::Task DelayedEvent::delayTask() {
    timerActive = true;
    float remaining = delay;
    while (remaining > 0) {
        const platform::Time& time = world()->time();
        remaining -= unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
        showCountdown(remaining);
        co_await platform::nextFrame();
    }
    co_await platform::nextFrame();
    AfterDelay.invoke();
    timerActive = false;
}

void DelayedEvent::showCountdown(float remaining) {
    if (auto* slider = countdownDisplay.countdownSlider.get()) {
        slider->setMaxValue(delay);
        slider->setValue(remaining);
    }
    if (auto* text = countdownDisplay.countdownText.get())
        text->setText(platform::NumberFormat::format(remaining, countdownDisplay.countdownFormat));
}

} // namespace holdout
