// The delay task: the countdown shows from the first step; once it has run out, one more frame
// passes before AfterDelay, so a binding that reloads the scene sees the frame's changes saved.
#include "scene/DelayedEvent.hpp"

#include <algorithm>
#include <vector>

#include "flow/GameStateManager.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

// Announces every game over that `list` will call, directly or at the end of the delays it
// starts (each delay followed once, so delays that start each other end the walk).
void announceGameovers(const platform::EventList& list,
                       std::vector<const DelayedEvent*>& followed) {
    for (const platform::Binding& binding : list.bindings()) {
        const platform::Operation* op = binding.operation();
        if (binding.isCallback() || !op) continue;
        platform::Component* target = binding.targetComponent();
        if (auto* state = dynamic_cast<GameStateManager*>(target);
            state && op->name == "executeGameover") {
            state->announceGameover();
        } else if (auto* delay = dynamic_cast<DelayedEvent*>(target);
                   delay && op->name == "startEventdelay" &&
                   std::find(followed.begin(), followed.end(), delay) == followed.end()) {
            followed.push_back(delay);
            announceGameovers(delay->AfterDelay, followed);
        }
    }
}

} // namespace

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
    if (startOnStart) startDelay();
}

void DelayedEvent::startEventdelay() {
    if (retriggerable) running_.stop();
    else if (timerActive) return;
    startDelay();
}

void DelayedEvent::startDelay() {
    std::vector<const DelayedEvent*> followed{this};
    announceGameovers(AfterDelay, followed);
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
