// The chronicle of the game: card answers enter history events (HistoryEvent assets) with an
// extra text, each entry stamped with the rounded value of a designer-chosen clock value (the
// days). The entries live in a saved record ("Timeline" in the secure store) that outlasts
// reigns; a per-year view (one slot per year from 0 to the last year reached) feeds the timeline
// strip (Timeline_UIEventList), which follows the change notifications. Calendar years are
// startYear + startYearOffset + year - 1, so a following history continues an earlier count.
// One per scene; card results reach it through Timeline::instance().
#pragma once

#include <string>
#include <vector>

#include "platform/data/AssetRef.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/HistoryEvent.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class ValueScript;

class Timeline final : public TranslatableContent {
public:
    // One entry of the timeline; an empty one fills a year without an event in the per-year view.
    struct C_TimelineData {
        int year = 0;        // the clock value (rounded) when the entry was made
        std::string addText; // translated and filled when the entry was made
        std::string timelineKey;
        platform::AssetRef<HistoryEvent> historyEvent; // linked from timelineKey at load
        bool loadedFromCatalog = false;

        static void describe(platform::Fields<C_TimelineData>& f);
    };

    // The saved record.
    struct C_History {
        std::vector<C_TimelineData> events; // in order of entry
        int timelineEnd = 0;                // the last year of the timeline
        int startYearOffset = 0;            // years of earlier histories

        static void describe(platform::Fields<C_History>& f);
    };

    // The timeline change of card answers.
    struct C_TimelLineEventChange {
        platform::AssetRef<HistoryEvent> newHistoryEvent;
        std::string additionalHistoryText;

        // The extra text is a translation term; the event's own texts are the catalog's.
        std::vector<std::string> GetTranslatableContent() const { return {additionalHistoryText}; }

        static void describe(platform::Fields<C_TimelLineEventChange>& f);
    };

    // --- designer fields, in declaration order
    bool verboseDebug = false;
    platform::Notifier<> OnTimelineChangeAction; // views; code only
    platform::Notifier<> OnTimelineCleared;      // views; code only
    bool loaded = false;
    valueDefinitions::values timeValue = valueDefinitions::values::days;
    int startYear = 1500;
    int maxYear = 0; // the highest rounded clock value seen in this scene
    std::vector<platform::AssetRef<HistoryEvent>> catalog;
    C_History history;
    std::vector<C_TimelineData> displayedHistory; // index = year
    platform::EventList OnHistoryChanged;

    static Timeline* instance();
    static void describe(platform::TypeBuilder<Timeline>& t);

    // --- lifecycle
    // Publishes the instance, loads the catalog and the record, builds the per-year view, and
    // finds the clock a frame later.
    void awake() override;
    // Follows the clock: a rise past maxYear raises it and notifies.
    void update() override;

    // --- changes (each notifies and saves)
    void AddHistoryEvent(HistoryEvent* event, const std::string& additionalText = {});
    void AddHistoryEvent(const C_TimelLineEventChange& change);
    // Empties the timeline: no entries, the year count from 0.
    void ResetHistoryData();
    // Empties the timeline but continues the year count where this history ended.
    void CreateNewFollowingHistory();

    // --- queries
    int GetHistoryEventsCount(const HistoryEvent* event) const;
    int GetHistoryEventsCount() const;
    // Slot `year` of the per-year view (an entry or a filler), or nullptr beyond it.
    const C_TimelineData* GetEventOfYear(int year) const;
    // Raises maxYear to the clock first (notifying when it rises).
    int getMaxYear();
    HistoryEvent* GetEventFromCatalogByKey(const std::string& key) const;
    // The calendar year of a year of this timeline.
    int calendarYear(int year) const { return year + startYear + history.startYearOffset - 1; }

    // --- translation terms: title and description of every catalog event
    std::vector<std::string> getTranslatableTerms() const override;

    // --- persistence
    void loadCatalog();
    void load();
    void save();

private:
    static constexpr const char* jsonKey = "Timeline";

    platform::Task delayedActualize();
    void createDisplayedHistory();
    void expandDisplayedHistory(const C_TimelineData& entry);
    void timelineChanged();
    // Raises maxYear when the clock's rounded value is above it; true when it rose.
    bool followClock();
    void verbose(const std::string& text) const;

    platform::Handle<ValueScript> vs; // the clock's value, found a frame after wake-up
    // The stored text of the first `savedCount_` entries, comma-joined: entries are only ever
    // appended between a load and a reset, so a save writes the new entries' text only.
    std::string savedEvents_;
    std::size_t savedCount_ = 0;
};

} // namespace holdout
