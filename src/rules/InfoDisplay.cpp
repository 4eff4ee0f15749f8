// Change strip: slots filled in entry order (entries beyond the slots wait unseen), amounts in
// the general number form with a "+" for gains, tinted by sign; a collector task per life of the
// component.
#include "rules/InfoDisplay.hpp"

#include "platform/text/NumberFormat.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void InfoDisplay::valueSprite::describe(platform::Fields<valueSprite>& f) {
    f.field("sprite", &valueSprite::sprite).field("number", &valueSprite::number);
}

void InfoDisplay::displaySlot::describe(platform::Fields<displaySlot>& f) {
    f.field("slotObject", &displaySlot::slotObject).field("img", &displaySlot::img).field("txt", &displaySlot::txt);
}

InfoDisplay* InfoDisplay::instance() { return platform::World::currentInstance<InfoDisplay>(); }

void InfoDisplay::describe(platform::TypeBuilder<InfoDisplay>& t) {
    t.field("anim", &InfoDisplay::anim)
        .field("valuesToDisplay", &InfoDisplay::valuesToDisplay)
        .field("emptySprite", &InfoDisplay::emptySprite)
        .field("collectionTime", &InfoDisplay::collectionTime)
        .field("displayTime", &InfoDisplay::displayTime)
        .field("positiveColor", &InfoDisplay::positiveColor)
        .field("negativeColor", &InfoDisplay::negativeColor)
        .field("changeDisplaySlots", &InfoDisplay::changeDisplaySlots);
    t.op("clearDisplay", &InfoDisplay::clearDisplay).op("startAnimationIfNotEmpty", &InfoDisplay::startAnimationIfNotEmpty);
}

void InfoDisplay::start() {
    // A later display replaces an earlier one: the newest strip is the one the player sees.
    world()->setInstance(this);
    // Entries already in the list are dropped and the slots redrawn before the task starts, so the
    // strip begins hidden and the task first waits for an addDisplay.
    valuesToDisplay.clear();
    fillDisplayElements();
    startTask(collectAndShow());
}

// --- the strip --------------------------------------------------------------------------------

void InfoDisplay::addDisplay(const platform::Sprite& s, float number) {
    valuesToDisplay.push_back({s, number});
    fillDisplayElements();
}

void InfoDisplay::clearDisplay() {
    valuesToDisplay.clear();
    fillDisplayElements();
}

void InfoDisplay::startAnimationIfNotEmpty() {
    // The list can be empty here even though the task saw entries, because clearDisplay may run
    // during the collection wait.
    if (valuesToDisplay.empty()) return;
    if (platform::Animator* a = anim.get()) a->setTrigger("show");
}

// Redraws every slot from the list, so it must follow each change to valuesToDisplay. With three
// slots and two entries, slots 0 and 1 are filled and slot 2 is switched off. Object, image and
// text are checked separately, so a slot may lack some of them.
void InfoDisplay::fillDisplayElements() {
    for (std::size_t i = 0; i < changeDisplaySlots.size(); ++i) {
        displaySlot& slot = changeDisplaySlots[i];
        platform::GameObject* object = slot.slotObject.get();
        platform::Image* img = slot.img.get();
        platform::Text* txt = slot.txt.get();
        if (i < valuesToDisplay.size()) {
            const valueSprite& entry = valuesToDisplay[i];
            // Zero takes the positive colour here but gets no "+" below: 5 shows as "+5", 0 as
            // "0".
            const platform::Color& tint = entry.number >= 0 ? positiveColor : negativeColor;
            if (object) object->setActive(true);
            if (img) img->setSprite(entry.sprite), img->setColor(tint);
            if (txt) {
                std::string amount = platform::NumberFormat::general(entry.number);
                txt->setText(entry.number > 0 ? "+" + amount : amount);
                txt->setColor(tint);
            }
        } else {
            if (object) object->setActive(false);
            if (img) img->setSprite(emptySprite);
            if (txt) txt->setText("");
        }
    }
}

// One round waits for an entry, collects for collectionTime, triggers the animation, holds for
// displayTime and clears. An entry added during the hold appears at once through addDisplay, but
// it triggers no new animation and goes with the rest at the clear.
platform::Task InfoDisplay::collectAndShow() {
    while (true) {
        while (valuesToDisplay.empty()) co_await platform::nextFrame();
        // Changes arriving while we wait join the same strip.
        co_await platform::seconds(collectionTime);
        startAnimationIfNotEmpty();
        co_await platform::seconds(displayTime);
        // Emptying the list sends the next round back to the per-frame wait; if entries stayed,
        // the same strip would be animated again.
        clearDisplay();
    }
}

} // namespace holdout
