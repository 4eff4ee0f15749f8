// The timeline strip: one row (a template holding a Timeline_UIItem) per year of the scene's
// timeline from year 0 to the latest reached, events and fillers (or events only), inserted
// before a fixed number of trailing decoration rows of the strip's object. Its scrollbar glides
// to the end when rows are added, an animation scrolls through the whole history, and a text
// shows the calendar year at the scrollbar's position. Builds on Timeline.
#pragma once

#include <map>
#include <vector>

#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/Timeline.hpp"

namespace holdout {

class Timeline_UIItem;

class Timeline_UIEventList final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<Timeline> timeline; // the scene's, taken before the first frame
    platform::TemplateRef UITemplate;
    platform::Handle<platform::Scrollbar> historyScrollbar; // 0 the first year, 1 the last
    platform::Handle<platform::Text> yearsText;
    bool autoScrollbarMove = true;
    float scrollbarSpeed = 1;
    float scrollbarAnimationDelay = 2; // seconds of game time
    float scrollbarAnimationSpeed = 2;
    bool displayFillerEvents = true;
    int nrOfPostFillers = 4;
    platform::EventList OnAnimationEnd;
    std::vector<platform::Handle<Timeline_UIItem>> listElements; // the rows made here
    int lockFrames = 0;
    int lastActualizedYear = 0; // the next year without a row

    static void describe(platform::TypeBuilder<Timeline_UIEventList>& t);

    // --- lifecycle
    // Takes the scene's timeline, follows its changes, builds the rows and starts the glide and
    // the year text. A strip shown again after it was hidden starts both again.
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    // --- the strip
    // Rows for every year up to the timeline's latest that has none yet.
    void ActualizeUIList();
    // --- bindable operations
    // Scrolls from the first year to the last, then invokes OnAnimationEnd.
    void AnimateScrollbar();

    // --- queries
    // Whether a glide to the end is running.
    bool gliding() const { return move.running(); }
    // The row of a year, or nullptr.
    Timeline_UIItem* rowOfYear(int year) const;

private:
    Timeline_UIItem* CreateEvent(const Timeline::C_TimelineData* slot);
    void OnTimelinechanged();
    void OnTimelineCleared();
    void startMoveScrollbar();
    platform::Task moveScrollbar();
    platform::Task animateScrollbar();
    platform::Task freezableUpdate();
    void actualizeYearsTextAndFakeScrollbar();
    float rowCount() const { return static_cast<float>(listElements.size()); }

    platform::TaskHandle move;                                           // the running glide
    std::map<int, platform::Handle<Timeline_UIItem>> timelineDictionary; // rows by year
    int changedSubscription_ = 0;
    int clearedSubscription_ = 0;
    bool started_ = false;
};

} // namespace holdout
