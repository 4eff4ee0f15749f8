// Timeline rows: the widgets of one year filled from its slot.
#include "records/Timeline_UIItem.hpp"

#include "platform/data/FieldCodec.hpp"
#include "records/TranslationManager.hpp"

namespace holdout {

// Fills one row's widgets from a timeline slot. SetHistoryEvent() stores the slot, then sends the
// event's picture and translated texts to whichever widgets are assigned; write() skips a missing
// text widget.
void Timeline_UIItem::describe(platform::TypeBuilder<Timeline_UIItem>& t) {
    t.field("_timelineData", &Timeline_UIItem::_timelineData)
        .field("eventYear", &Timeline_UIItem::eventYear)
        .field("eventImage", &Timeline_UIItem::eventImage)
        .field("eventTitle", &Timeline_UIItem::eventTitle)
        .field("descriptionText", &Timeline_UIItem::descriptionText)
        .field("addText", &Timeline_UIItem::addText)
        .field("combinedDescriptionText", &Timeline_UIItem::combinedDescriptionText);
}

void Timeline_UIItem::write(const platform::Handle<platform::Text>& text,
                            const std::string& value) {
    if (platform::Text* t = text.get()) t->setText(value);
}

void Timeline_UIItem::SetHistoryEvent(const Timeline::C_TimelineData* data) {
    // The row keeps its own copy, so it doesn't depend on the caller's slot staying alive.
    _timelineData = data ? *data : Timeline::C_TimelineData{};
    if (!data || !data->historyEvent) return;
    const HistoryEvent& event = *data->historyEvent;
    if (platform::Image* image = eventImage.get()) image->setSprite(event.image);
    write(eventTitle, TranslationManager::translateIfAvail(event.title));
    const Timeline* timeline = Timeline::instance();
    // Year 3 with startYear 1500 and no offset shows 1502; without a Timeline the plain 3 appears.
    write(eventYear, std::to_string(timeline ? timeline->calendarYear(data->year) : data->year));
    const std::string description = TranslationManager::translateIfAvail(event.description);
    write(descriptionText, description);
    // Not translated here, since the entry's text was already translated when it was made.
    write(addText, data->addText);
    write(combinedDescriptionText, description + " " + data->addText);
}

} // namespace holdout
