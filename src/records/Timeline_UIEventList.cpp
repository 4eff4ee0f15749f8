// The timeline strip: rows by year before the decoration rows, the glide to the end, the
// scroll-through animation and the year text at the scrollbar's position.
#include "records/Timeline_UIEventList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/Timeline_UIItem.hpp"

namespace holdout {

// Keeps a strip of year rows in step with a Timeline and moves its scrollbar. start() subscribes
// to the timeline's two notifications; a change appends the missing rows and restarts the glide,
// while a clear destroys the rows and sets the year counter back to 0. lastActualizedYear is the
// next year to process, so repeated calls don't add a year twice. Three coroutines share the
// scrollbar: the glide and the animation write it, and the year-text loop reads it, pausing while
// lockFrames counts down.
void Timeline_UIEventList::describe(platform::TypeBuilder<Timeline_UIEventList>& t) {
    t.field("timeline", &Timeline_UIEventList::timeline)
        .field("UITemplate", &Timeline_UIEventList::UITemplate)
        .field("historyScrollbar", &Timeline_UIEventList::historyScrollbar)
        .field("yearsText", &Timeline_UIEventList::yearsText)
        .field("autoScrollbarMove", &Timeline_UIEventList::autoScrollbarMove)
        .field("scrollbarSpeed", &Timeline_UIEventList::scrollbarSpeed)
        .field("scrollbarAnimationDelay", &Timeline_UIEventList::scrollbarAnimationDelay)
        .field("scrollbarAnimationSpeed", &Timeline_UIEventList::scrollbarAnimationSpeed)
        .field("displayFillerEvents", &Timeline_UIEventList::displayFillerEvents)
        .field("nrOfPostFillers", &Timeline_UIEventList::nrOfPostFillers)
        .field("OnAnimationEnd", &Timeline_UIEventList::OnAnimationEnd)
        .field("listElements", &Timeline_UIEventList::listElements)
        .field("lockFrames", &Timeline_UIEventList::lockFrames)
        .field("lastActualizedYear", &Timeline_UIEventList::lastActualizedYear);
    t.op("ActualizeUIList", &Timeline_UIEventList::ActualizeUIList)
        .op("AnimateScrollbar", &Timeline_UIEventList::AnimateScrollbar);
}

// --- lifecycle ------------------------------------------------------------------------------

void Timeline_UIEventList::start() {
    timeline.reset(Timeline::instance());
    Timeline* tl = timeline.get();
    if (!tl) {
        log::error("The timeline strip '" + gameObject()->path() +
                   "' needs a Timeline in the scene; it stays empty.");
    } else {
        // Subscribed before the first build below; the callbacks capture this, so onDestroy() has
        // to remove them.
        changedSubscription_ =
            tl->OnTimelineChangeAction.subscribe([this] { OnTimelinechanged(); });
        clearedSubscription_ = tl->OnTimelineCleared.subscribe([this] { OnTimelineCleared(); });
    }
    ActualizeUIList();
    startMoveScrollbar();
    startTask(freezableUpdate());
    started_ = true;
}

// Until start() has finished, started_ is false and nothing happens here; otherwise the first
// showing could run two year-text loops at once.
void Timeline_UIEventList::onEnable() {
    // Hiding the strip stopped its tasks; shown again it glides to the end and follows the
    // scrollbar again.
    if (!started_) return;
    startMoveScrollbar();
    startTask(freezableUpdate());
}

void Timeline_UIEventList::onDestroy() {
    // The timeline may be gone before the strip, and then there is nothing left to unsubscribe
    // from. An id of 0 means no subscription was made.
    if (Timeline* tl = timeline.get()) {
        if (changedSubscription_) tl->OnTimelineChangeAction.unsubscribe(changedSubscription_);
        if (clearedSubscription_) tl->OnTimelineCleared.unsubscribe(clearedSubscription_);
    }
    changedSubscription_ = clearedSubscription_ = 0;
}

// --- the strip ------------------------------------------------------------------------------

void Timeline_UIEventList::ActualizeUIList() {
    Timeline* tl = timeline.get();
    if (!tl) return;
    // maxYear is included: with maxYear 3 and a fresh strip, years 0 to 3 are processed and the
    // counter stops at 4.
    while (lastActualizedYear <= tl->maxYear) {
        if (!timelineDictionary.contains(lastActualizedYear)) {
            if (Timeline_UIItem* row = CreateEvent(tl->GetEventOfYear(lastActualizedYear))) {
                // The decoration rows stay after the last year.
                platform::GameObject* go = row->gameObject();
                const std::size_t last = gameObject()->childCount() - 1;
                // A negative count is raised to 0 before the cast, which would otherwise turn it
                // into a huge unsigned number.
                const std::size_t post = static_cast<std::size_t>(std::max(nrOfPostFillers, 0));
                // With three year rows, four decoration rows and the new row at index 7, last is 7
                // and post is 4, so the row moves to index 3. The comparison keeps the unsigned
                // subtraction from wrapping when there are few children.
                go->setSiblingIndex(last > post ? last - post : 0);
                timelineDictionary[lastActualizedYear].reset(row);
            }
        }
        // Holds the year text for the next two passes of freezableUpdate(); set for a year even if
        // it got no row.
        lockFrames = 2;
        ++lastActualizedYear;
    }
}

// Returns nullptr when the year gets no row: a filler while fillers are off, no template, or a
// template that yields no usable row. The caller still moves on to the next year.
Timeline_UIItem* Timeline_UIEventList::CreateEvent(const Timeline::C_TimelineData* slot) {
    const bool hasEvent = slot && slot->historyEvent;
    if (!displayFillerEvents && !hasEvent) return nullptr;
    if (!UITemplate) return nullptr;
    platform::GameObject* row = world()->instantiate(UITemplate.name(), gameObject());
    if (!row) return nullptr; // the instantiation has told why
    auto* ui = row->getComponent<Timeline_UIItem>();
    if (!ui) {
        log::warning("The Prefab for timeline UI-items should have a 'Timeline_UIItem' script. "
                     "This script was not found. Skipping display.");
        return nullptr;
    }
    ui->SetHistoryEvent(slot);
    listElements.emplace_back(ui);
    return ui;
}

// Also nullptr for years skipped because only events are displayed.
Timeline_UIItem* Timeline_UIEventList::rowOfYear(int year) const {
    auto it = timelineDictionary.find(year);
    return it == timelineDictionary.end() ? nullptr : it->second.get();
}

void Timeline_UIEventList::OnTimelinechanged() {
    ActualizeUIList();
    startMoveScrollbar();
}

// Destroys only the rows made here, so the decoration rows stay. Map, list and counter are reset
// together, so the next ActualizeUIList() starts again at year 0.
void Timeline_UIEventList::OnTimelineCleared() {
    for (const auto& row : listElements)
        if (Timeline_UIItem* ui = row.get()) ui->gameObject()->destroy();
    listElements.clear();
    timelineDictionary.clear();
    lastActualizedYear = 0;
}

// --- the scrollbar --------------------------------------------------------------------------

void Timeline_UIEventList::startMoveScrollbar() {
    // Stopping the previous glide first leaves a single one moving the bar, however often changes
    // arrive.
    move.stop();
    move = startTask(moveScrollbar());
}

platform::Task Timeline_UIEventList::moveScrollbar() {
    if (!autoScrollbarMove || !gameObject()->activeInHierarchy()) co_return;
    co_await platform::nextFrame();
    co_await platform::nextFrame();
    while (platform::Scrollbar* bar = historyScrollbar.get()) {
        if (bar->value() >= 1) break;
        // Long histories skip straight to the last tenth. The step is divided by the row count: at
        // speed 1 with 20 rows the bar gains 0.05 a second, so that tenth takes about two seconds.
        if (bar->value() < 0.9f) bar->setValue(0.9f);
        // Without rows the division would be by zero, so the bar waits here until some exist.
        if (!listElements.empty())
            bar->setValue(bar->value() + scrollbarSpeed * world()->time().deltaTime() / rowCount());
        co_await platform::nextFrame();
    }
}

void Timeline_UIEventList::AnimateScrollbar() {
    // A running glide would pull the bar back up to 0.9 while the animation starts from 0.
    move.stop();
    startTask(animateScrollbar());
}

platform::Task Timeline_UIEventList::animateScrollbar() {
    if (!gameObject()->activeInHierarchy()) {
        // A hidden strip reports the end at once, so listeners aren't left waiting.
        OnAnimationEnd.invoke();
        co_return;
    }
    // The start position is written again on three successive frames before the delay begins.
    for (int frame = 0; frame < 3; ++frame) {
        if (platform::Scrollbar* bar = historyScrollbar.get()) bar->setValue(0);
        co_await platform::nextFrame();
    }
    co_await platform::seconds(scrollbarAnimationDelay);
    // A strip without rows (or without a scrollbar) has nothing to pass through: the animation
    // ends instead of waiting forever.
    while (platform::Scrollbar* bar = historyScrollbar.get()) {
        if (bar->value() >= 1 || listElements.empty()) break;
        bar->setValue(bar->value() +
                      scrollbarAnimationSpeed * world()->time().deltaTime() / rowCount());
        co_await platform::nextFrame();
    }
    OnAnimationEnd.invoke();
}

// Runs for as long as the strip is shown, either counting lockFrames down or refreshing the text,
// once a frame.
platform::Task Timeline_UIEventList::freezableUpdate() {
    while (true) {
        if (lockFrames > 0)
            --lockFrames;
        else
            actualizeYearsTextAndFakeScrollbar();
        co_await platform::nextFrame();
    }
}

void Timeline_UIEventList::actualizeYearsTextAndFakeScrollbar() {
    platform::Text* text = yearsText.get();
    const platform::Scrollbar* bar = historyScrollbar.get();
    // With fillers off, a row's index no longer equals its year, so no year can be derived from
    // the position.
    if (!text || !displayFillerEvents || !bar) return;
    const Timeline* tl = timeline.get();
    const int startYear = tl ? tl->startYear : 0;
    const int offset = tl ? tl->history.startYearOffset : 0;
    // The scrollbar's ends are the first row's year and the last row's: the position spans the
    // rows' indices, 0 to rows - 1 (over all rows it would name a year past the last at the end).
    const float lastIndex = std::max(rowCount() - 1.0f, 0.0f);
    // Adding 0.5 before floor rounds to the nearest row: 11 rows at 0.5 give position 5, which
    // with startYear 1500 and offset 0 shows 1504, matching calendarYear(5).
    const int position = static_cast<int>(std::floor(bar->value() * lastIndex + 0.5f));
    text->setText(std::to_string(startYear + position + offset - 1));
}

} // namespace holdout
