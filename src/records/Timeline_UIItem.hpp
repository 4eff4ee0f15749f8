// One row of the timeline strip: a year with its history event (picture, translated title and
// description, the entry's extra text, the calendar year) or a filler year, which keeps the row
// template's own look. Every widget is optional. Builds on Timeline.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/Timeline.hpp"

namespace holdout {

class Timeline_UIItem final : public platform::Component {
public:
    // --- designer fields, in declaration order
    Timeline::C_TimelineData _timelineData; // the slot shown
    platform::Handle<platform::Text> eventYear;
    platform::Handle<platform::Image> eventImage;
    platform::Handle<platform::Text> eventTitle;
    platform::Handle<platform::Text> descriptionText;
    platform::Handle<platform::Text> addText;
    platform::Handle<platform::Text> combinedDescriptionText;

    static void describe(platform::TypeBuilder<Timeline_UIItem>& t);

    // --- showing a slot (nullptr, or a filler: the template's look stays)
    void SetHistoryEvent(const Timeline::C_TimelineData* data);

private:
    static void write(const platform::Handle<platform::Text>& text, const std::string& value);
};

} // namespace holdout
