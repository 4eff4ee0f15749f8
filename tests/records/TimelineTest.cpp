// The timeline: entries stamped with the rounded clock, calendar years and following histories,
// the per-year view (growth, later entries of a year replacing earlier ones), the clock not yet
// found, the saved record across a restart (with an event no longer shipped), entries made by
// card results, and the transcript events. The fixture ships the history events bridge, flood
// and winter.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/record/Record.hpp"
#include "records/Timeline.hpp"
#include "rules/EventScript.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

const std::string fixtures = HOLDOUT_TEST_FIXTURES "/timeline";

// The days as the clock and a timeline with `fields` (with a leading comma), a frame after
// start-up, when the timeline has found its clock.
class Chronicle {
public:
    // The restart tests pass in the store that an earlier world released, which is how a saved
    // record reaches this one. The store is moved into the world, so the caller has nothing left
    // afterwards.
    explicit Chronicle(const std::string& fields = "",
                       std::unique_ptr<platform::PreferenceStore> store = nullptr)
        : g(fixtures, std::move(store)) {
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "days", "components": [{"type": "ValueScript", "valueType": "days",
              "limits": {"min": 0, "max": 1000, "randomMin": 0, "randomMax": 0}}]}]})");
        g.build(R"({"name": "Timeline", "components": [{"type": "Timeline")" + fields + "}]}");
        timeline = Timeline::instance();
        days = g.world->find("/Values/days")->getComponent<ValueScript>();
        // Without this frame AddHistoryEvent would refuse entries for want of the clock, as the
        // refusal test further down shows.
        g.frames(1);
    }
    HistoryEvent* event(const std::string& key) {
        return platform::AssetCatalog<HistoryEvent>::of(*g.world).find(key);
    }
    // The clock is set first because AddHistoryEvent takes no year: it stamps the entry with the
    // days value it finds at that moment.
    void enter(const std::string& key, float day, const std::string& text = "") {
        days->setValue(day);
        timeline->AddHistoryEvent(event(key), text);
    }
    // Tells three cases apart: "none" when the view holds no slot for the year, "filler" for a
    // slot without an event, otherwise the key of the entry shown there.
    std::string slot(int year) const {
        const Timeline::C_TimelineData* data = timeline->GetEventOfYear(year);
        if (!data) return "none";
        return data->historyEvent ? data->timelineKey : "filler";
    }
    // Reads the stored text, not the timeline's memory, so a comparison shows what a restart would
    // find.
    std::string saved() const { return SecurePlayerPrefs::GetString("Timeline"); }

    GameWorld g;
    Timeline* timeline = nullptr;
    ValueScript* days = nullptr;
};

} // namespace

TEST(Timeline, StampsEntriesWithTheRoundedClockAndGrowsTheYearView) {
    Chronicle c;
    ASSERT_EQ(c.timeline->catalog.size(), 3u);
    c.enter("winter", 5);
    // The view starts at year 0, so reaching year 5 takes six slots.
    EXPECT_EQ(c.timeline->displayedHistory.size(), 6u);
    c.enter("bridge", 12.5f, "  "); // halves to even: year 12
    EXPECT_EQ(c.timeline->history.events.back().year, 12);
    EXPECT_EQ(c.timeline->displayedHistory.size(), 13u) << "grown to the new year at once";
    EXPECT_EQ(c.timeline->history.timelineEnd, 12);
    EXPECT_EQ(c.slot(5), "winter");
    EXPECT_EQ(c.slot(6), "filler");
    EXPECT_EQ(c.slot(12), "bridge");
    EXPECT_EQ(c.slot(13), "none") << "a year beyond the view has no slot";
    EXPECT_EQ(c.timeline->GetEventOfYear(-1), nullptr);

    // Two entries of one year: both counted and saved, the slot shows the later one.
    c.enter("flood", 12);
    EXPECT_EQ(c.slot(12), "flood");
    EXPECT_EQ(c.timeline->GetHistoryEventsCount(), 3);
    // The count by event goes through the record, not the view, so bridge still counts although
    // flood has taken its slot for year 12.
    EXPECT_EQ(c.timeline->GetHistoryEventsCount(c.event("bridge")), 1);
    EXPECT_EQ(c.timeline->GetHistoryEventsCount(c.event("flood")), 1);
}

TEST(Timeline, CalendarYearsContinueInAFollowingHistory) {
    Chronicle c;
    // Year 1 is the start year itself: calendar year = 1500 + startYearOffset + year - 1.
    EXPECT_EQ(c.timeline->calendarYear(1), 1500);
    c.enter("bridge", 30);
    // The new history takes its offset from the end of the old one, so the bridge of year 30 must
    // be entered first. It stood at 1500 + 0 + 30 - 1 = 1529.
    c.timeline->CreateNewFollowingHistory();
    EXPECT_EQ(c.timeline->history.events.size(), 0u);
    EXPECT_EQ(c.timeline->history.startYearOffset, 30);
    c.enter("winter", 1);
    // With the offset of 30, year 1 becomes 1500 + 30 + 1 - 1 = 1530, the year right after the old
    // history's last one.
    EXPECT_EQ(c.timeline->calendarYear(c.timeline->history.events[0].year), 1530);
    EXPECT_NE(c.saved().find(R"("startYearOffset":30)"), std::string::npos);

    c.timeline->ResetHistoryData();
    EXPECT_EQ(c.timeline->history.startYearOffset, 0);
    EXPECT_EQ(c.timeline->history.events.size(), 0u);
    EXPECT_EQ(c.timeline->maxYear, 1) << "the clock (day 1) raises it again at once";
}

TEST(Timeline, FollowsTheClockAndNotifiesOncePerRise) {
    Chronicle c;
    int notices = 0;
    c.timeline->OnTimelineChangeAction.subscribe([&] { ++notices; });
    // Only the clock is moved here, with no entry: the timeline picks the rise up by itself during
    // the frame.
    c.days->setValue(3);
    c.g.frames(1);
    EXPECT_EQ(c.timeline->maxYear, 3);
    EXPECT_EQ(c.timeline->history.timelineEnd, 3);
    EXPECT_EQ(c.timeline->displayedHistory.size(), 4u);
    c.days->setValue(3.4f); // rounds to the year already reached
    c.g.frames(3);
    EXPECT_EQ(notices, 1);
    c.days->setValue(2);
    c.g.frames(1);
    EXPECT_EQ(c.timeline->maxYear, 3) << "maxYear never falls within a scene";
}

TEST(Timeline, RefusesEntriesWithoutAnEventOrBeforeTheClockIsFound) {
    GameWorld g(fixtures);
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "days", "components": [{"type": "ValueScript", "valueType": "days"}]}]})");
    // No frame is run after this, so the timeline has not looked for the clock when the entries
    // arrive.
    g.build(R"({"name": "Timeline", "components": [{"type": "Timeline"}]})");
    Timeline* timeline = Timeline::instance();
    timeline->AddHistoryEvent(platform::AssetCatalog<HistoryEvent>::of(*g.world).find("bridge"));
    EXPECT_TRUE(g.log().contains(
        "Could not generate history event because the time value 'days' is not available."));
    timeline->AddHistoryEvent(nullptr);
    EXPECT_TRUE(g.log().contains(
        "History event could not be added because it is 'null'. Missing a proper configuration "
        "at a value script or an result of one of the scriptable objects (item, quest, etc.)?"));
    EXPECT_EQ(timeline->GetHistoryEventsCount(), 0);
    EXPECT_EQ(SecurePlayerPrefs::GetString("Timeline"), "");
}

TEST(TimelineRecord, IsSavedAsTheDeclaredFieldsAndLoadedAfterARestart) {
    std::unique_ptr<platform::PreferenceStore> store;
    {
        Chronicle c;
        // The placeholder is resolved against the clock of 2 at entry, so the record keeps plain
        // text that later days cannot change.
        c.enter("bridge", 2, "Day {value=days}");
        EXPECT_EQ(c.timeline->history.events[0].addText, "Day 2") << "filled when entered";
        // The whole text is compared, so a changed field name, field order or link form fails
        // here. The event link is written as its key.
        EXPECT_EQ(c.saved(), R"({"events":[{"year":2,"addText":"Day 2","timelineKey":"bridge",)"
                             R"("historyEvent":"bridge","loadedFromCatalog":false}],)"
                             R"("timelineEnd":2,"startYearOffset":0})");
        // An event the game no longer ships stays in the record, out of the view.
        SecurePlayerPrefs::SetString(
            "Timeline", R"({"events":[{"year":2,"addText":"Day 2","timelineKey":"bridge",)"
                        R"("historyEvent":{"instanceID":-90},"loadedFromCatalog":false},)"
                        R"({"year":3,"timelineKey":"comet"},{"year":4,"timelineKey":"winter"}],)"
                        R"("timelineEnd":3,"startYearOffset":7})");
        // The store has to leave the world before the block ends and destroys it.
        store = c.g.world->releasePrefs();
    }
    Chronicle next("", std::move(store));
    EXPECT_EQ(next.g.log().count(platform::LogLevel::warning), 0u)
        << "another serialiser's form of the link reads as none";
    ASSERT_EQ(next.timeline->history.events.size(), 3u);
    // The saved link is unreadable and the saved flag false; the event was found through
    // timelineKey "bridge", and the flag now says so.
    EXPECT_TRUE(next.timeline->history.events[0].loadedFromCatalog);
    EXPECT_EQ(next.timeline->history.events[0].historyEvent.get(), next.event("bridge"));
    EXPECT_FALSE(next.timeline->history.events[1].loadedFromCatalog);
    EXPECT_EQ(next.slot(2), "bridge");
    EXPECT_EQ(next.slot(3), "filler") << "an event no longer shipped is not placed";
    // The saved end of 3 gives slots 0 to 3, so winter in year 4 has none, yet the count below
    // still includes it.
    EXPECT_EQ(next.slot(4), "none") << "beyond the saved end: not placed at load";
    EXPECT_EQ(next.timeline->history.startYearOffset, 7);
    EXPECT_EQ(next.timeline->GetHistoryEventsCount(), 3);
}

TEST(TimelineRecord, AnUnreadableRecordIsToldAndLeftAtItsDefaults) {
    std::unique_ptr<platform::PreferenceStore> store;
    {
        GameWorld g(fixtures);
        // The cut-off text is stored by a world without a timeline, so nothing reads or replaces
        // it before the restart.
        SecurePlayerPrefs::SetString("Timeline", "{\"events\": [");
        store = g.world->releasePrefs();
    }
    Chronicle c("", std::move(store));
    EXPECT_EQ(c.g.log().count(platform::LogLevel::warning), 1u);
    EXPECT_EQ(c.timeline->GetHistoryEventsCount(), 0);
    c.enter("winter", 1);
    EXPECT_EQ(c.timeline->GetHistoryEventsCount(), 1);
}

TEST(Timeline, CardResultsEnterEventsAndTheTranscriptTellsEachChange) {
    Chronicle c;
    std::vector<std::string> trace;
    c.g.world->subscribeTrace([&](const platform::Json& line) {
        const std::string type = line.value("type", "");
        if (type.starts_with("timeline")) trace.push_back(platform::compactJson(line));
    });
    EventScript::C_AdditionalModifiers extra;
    extra.targetType = EventScript::E_ModifierTargetType::timeline;
    extra.historyEvent.newHistoryEvent = platform::AssetRef<HistoryEvent>(c.event("flood"));
    extra.historyEvent.additionalHistoryText = "high water";
    c.days->setValue(4);
    // The event has no year of its own: it gets year 4 from the clock set just before.
    EventScript::executeExtraChanges({extra});
    ASSERT_EQ(c.timeline->GetHistoryEventsCount(), 1);
    EXPECT_EQ(c.slot(4), "flood");
    c.timeline->ResetHistoryData();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_NE(trace[0].find(R"("type":"timeline","event":"flood","year":4,"addText":"high water")"),
              std::string::npos)
        << trace[0];
    EXPECT_NE(trace[1].find(R"("type":"timelineCleared")"), std::string::npos) << trace[1];
}

// The record is saved by appending each new entry's text to the text kept of the earlier ones:
// after entries, a reset, a following history, more entries and a restart, the stored text is
// at every step exactly the whole record written out.
TEST(TimelineRecord, EveryStoredTextIsTheWholeRecordWrittenOut) {
    std::unique_ptr<platform::PreferenceStore> store;
    {
        Chronicle c;
        // Written out afresh from the live history on each call, this is the yardstick for the
        // text built up by appending.
        auto whole = [&c] { return platform::Record::toJson(c.timeline->history); };
        c.enter("bridge", 2, "Day {value=days}");
        EXPECT_EQ(c.saved(), whole());
        c.enter("flood", 5);
        c.enter("bridge", 5, "again");
        EXPECT_EQ(c.saved(), whole());
        c.timeline->ResetHistoryData();
        // After a reset the kept text must start over too; a leftover entry would show up as a
        // difference here.
        EXPECT_EQ(c.saved(), whole());
        c.enter("winter", 8);
        c.timeline->CreateNewFollowingHistory();
        EXPECT_EQ(c.saved(), whole());
        c.enter("flood", 9);
        c.enter("winter", 12);
        EXPECT_EQ(c.saved(), whole());
        // The following history began empty, so only flood and winter, entered after it, are left.
        EXPECT_EQ(c.timeline->GetHistoryEventsCount(), 2);
        store = c.g.world->releasePrefs();
    }
    Chronicle next("", std::move(store));
    ASSERT_EQ(next.timeline->GetHistoryEventsCount(), 2);
    // The first entry after a restart is the case where no text from earlier entries of this run
    // exists to append to.
    next.enter("bridge", 14);
    EXPECT_EQ(next.saved(), platform::Record::toJson(next.timeline->history))
        << "the entries read at start-up are written as they are now";
    EXPECT_EQ(next.timeline->GetHistoryEventsCount(), 3);
}
