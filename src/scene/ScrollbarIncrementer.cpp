// The steps and the buttons' usability of ScrollbarIncrementer. A handle above 0.99 of the track
// counts as everything visible; each button is switched only when its state differs.
#include "scene/ScrollbarIncrementer.hpp"

#include <algorithm>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void ScrollbarIncrementer::describe(platform::TypeBuilder<ScrollbarIncrementer>& t) {
    t.field("Target", &ScrollbarIncrementer::Target)
        .field("TheOtherButton", &ScrollbarIncrementer::TheOtherButton)
        .field("Step", &ScrollbarIncrementer::Step)
        .field("myButton", &ScrollbarIncrementer::myButton);
    t.op("Increment", &ScrollbarIncrementer::Increment)
        .op("Decrement", &ScrollbarIncrementer::Decrement);
}

void ScrollbarIncrementer::start() {
    myButton.reset(gameObject()->getComponent<platform::Button>());
}

void ScrollbarIncrementer::stepBy(float delta) {
    platform::Scrollbar* bar = Target.get();
    if (!bar || !TheOtherButton.get()) {
        log::error("Setup ScrollbarIncrementer first!");
        return;
    }
    bar->setValue(std::clamp(bar->value() + delta, 0.0f, 1.0f));
}

void ScrollbarIncrementer::update() {
    const platform::Scrollbar* bar = Target.get();
    if (!bar) return;
    const bool usable = bar->size() <= 0.99f;
    for (platform::Button* button : {myButton.get(), TheOtherButton.get()})
        if (button && button->interactable != usable) button->setInteractable(usable);
}

} // namespace holdout
