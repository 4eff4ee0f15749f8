// The timeline's record, its per-year view, the clock it follows, its changes and their
// notifications, and the catalog of history events.
#include "records/Timeline.hpp"

#include "platform/data/AssetCatalog.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/record/Record.hpp"
#include "platform/world/World.hpp"
#include "records/TextReplacement.hpp"
#include "records/TranslationManager.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// --- fields ---------------------------------------------------------------------------------

void Timeline::C_TimelineData::describe(platform::Fields<C_TimelineData>& f) {
    // load finds an entry's event again through timelineKey and then sets historyEvent and
    // loadedFromCatalog anew, so the key is the field that ties a saved entry to the catalog.
    f.field("year", &C_TimelineData::year)
        .field("addText", &C_TimelineData::addText)
        .field("timelineKey", &C_TimelineData::timelineKey)
        .field("historyEvent", &C_TimelineData::historyEvent)
        .field("loadedFromCatalog", &C_TimelineData::loadedFromCatalog);
}

void Timeline::C_History::describe(platform::Fields<C_History>& f) {
    // save splices entry texts into a record that begins with the events list. A text that begins
    // otherwise sends every save down the path that writes the whole record.
    f.field("events", &C_History::events)
        .field("timelineEnd", &C_History::timelineEnd)
        .field("startYearOffset", &C_History::startYearOffset);
}

void Timeline::C_TimelLineEventChange::describe(platform::Fields<C_TimelLineEventChange>& f) {
    f.field("newHistoryEvent", &C_TimelLineEventChange::newHistoryEvent)
        .field("additionalHistoryText", &C_TimelLineEventChange::additionalHistoryText);
}

void Timeline::describe(platform::TypeBuilder<Timeline>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("verboseDebug", &Timeline::verboseDebug)
        .field("loaded", &Timeline::loaded)
        .field("timeValue", &Timeline::timeValue)
        .field("startYear", &Timeline::startYear)
        .field("maxYear", &Timeline::maxYear)
        .field("catalog", &Timeline::catalog)
        .field("history", &Timeline::history)
        .field("displayedHistory", &Timeline::displayedHistory)
        .field("OnHistoryChanged", &Timeline::OnHistoryChanged);
    t.op("ResetHistoryData", &Timeline::ResetHistoryData)
        .op("CreateNewFollowingHistory", &Timeline::CreateNewFollowingHistory);
}

Timeline* Timeline::instance() {
    return platform::World::currentInstance<Timeline>();
}

// --- lifecycle ------------------------------------------------------------------------------

void Timeline::awake() {
    // The order matters: load resolves saved keys against the catalog, so loadCatalog must have
    // run. The clock is bound a frame later by delayedActualize.
    world()->setInstance(this);
    loadCatalog();
    load();
    startTask(delayedActualize());
}

// While vs is empty, followClock reports no rise and AddHistoryEvent records nothing. Once the
// clock is looked up, listeners are notified even if the year has not moved.
platform::Task Timeline::delayedActualize() {
    co_await platform::nextFrame();
    valueManager* values = valueManager::instance();
    vs.reset(values ? values->getFirstFittingValue(timeValue) : nullptr);
    timelineChanged();
}

void Timeline::update() {
    if (followClock()) timelineChanged();
}

// Raises maxYear to the rounded clock and returns true only when it rose. With maxYear 4, a clock
// of 4.3 changes nothing, 4.6 raises it to 5, and a later fall to 3 leaves it at 5.
bool Timeline::followClock() {
    ValueScript* clock = vs.get();
    if (!clock) return false;
    // The rounded value is compared, so a clock that stays between two whole numbers notifies
    // once for its rise, not in every frame.
    const int now = platform::math::roundToInt(clock->value);
    if (now <= maxYear) return false;
    // Stored before the caller notifies: timelineChanged comes back here through getMaxYear, and
    // the raised maxYear is what ends that recursion.
    maxYear = now;
    return true;
}

// Follows the clock first, so a caller between two updates gets the current year; this read can
// therefore notify listeners.
int Timeline::getMaxYear() {
    if (followClock()) timelineChanged();
    return maxYear;
}

// --- the per-year view and notifications ----------------------------------------------------

void Timeline::createDisplayedHistory() {
    // One slot per year from 0 to timelineEnd, so an end of 7 gives 8 slots. A negative end is
    // taken as 0, since the cast to an unsigned size would turn it into a huge count.
    displayedHistory.assign(static_cast<std::size_t>(std::max(history.timelineEnd, 0)) + 1,
                            C_TimelineData{});
    // Entries without a catalog event or with a year outside the slots are left out of the view
    // but stay in history.events. When two entries share a year, the later one in the list takes
    // the slot.
    for (const C_TimelineData& entry : history.events)
        if (entry.loadedFromCatalog && entry.historyEvent && entry.year >= 0 &&
            static_cast<std::size_t>(entry.year) < displayedHistory.size())
            displayedHistory[static_cast<std::size_t>(entry.year)] = entry;
}

// Puts one new entry into the view without rebuilding it. The view only grows here, and an entry
// already in that year's slot is replaced, as in createDisplayedHistory.
void Timeline::expandDisplayedHistory(const C_TimelineData& entry) {
    const std::size_t slots = static_cast<std::size_t>(std::max(history.timelineEnd, 0)) + 1;
    if (displayedHistory.size() < slots) displayedHistory.resize(slots);
    if (entry.year < 0) return; // a clock below 0 has no slot in the view
    const std::size_t year = static_cast<std::size_t>(entry.year);
    if (displayedHistory.size() < year + 1) displayedHistory.resize(year + 1);
    displayedHistory[year] = entry;
}

// Brings timelineEnd and the view's length up to date before anyone is notified, so listeners find
// a slot for every year up to the end. The view is not shortened here.
void Timeline::timelineChanged() {
    history.timelineEnd = getMaxYear();
    const std::size_t slots = static_cast<std::size_t>(std::max(history.timelineEnd, 0)) + 1;
    if (displayedHistory.size() < slots) displayedHistory.resize(slots);
    OnTimelineChangeAction.notify();
    OnHistoryChanged.invoke();
}

// --- changes --------------------------------------------------------------------------------

void Timeline::AddHistoryEvent(HistoryEvent* event, const std::string& additionalText) {
    if (!event) {
        log::warning("History event could not be added because it is 'null'. Missing a proper "
                     "configuration at a value script or an result of one of the scriptable "
                     "objects (item, quest, etc.)?");
        return;
    }
    // Past the null check, because the key is read from the event.
    verbose("Add " + event->key());
    ValueScript* clock = vs.get();
    if (!clock) {
        log::info("Could not generate history event because the time value '" +
                  std::string(valueDefinitions::nameOf(timeValue)) + "' is not available.");
        return;
    }
    C_TimelineData entry;
    // The year is the clock's present one, not maxYear: after a fall from 9 to 6 the entry is
    // filed under 6.
    entry.year = platform::math::roundToInt(clock->value);
    entry.historyEvent = platform::AssetRef<HistoryEvent>(event);
    entry.timelineKey = event->key();
    // The extra text is fixed now: a later language or value change leaves the entry as made.
    entry.addText = TextReplacement::ReplaceStringPlaceHolders(
        TranslationManager::translateIfAvail(additionalText));
    // Entries are appended and not edited afterwards; save relies on this, as it keeps the text of
    // entries it has already written.
    history.events.push_back(entry);
    // Before timelineChanged, so that listeners already see the entry in the view.
    expandDisplayedHistory(entry);
    if (world()->tracing())
        world()->trace("timeline", platform::Json{{"event", entry.timelineKey},
                                                  {"year", entry.year},
                                                  {"addText", entry.addText}});
    timelineChanged();
    // After timelineChanged, which sets the timelineEnd that is written here.
    save();
}

void Timeline::AddHistoryEvent(const C_TimelLineEventChange& change) {
    AddHistoryEvent(change.newHistoryEvent.get(), change.additionalHistoryText);
}

// Empties record, view and kept save text together. A clock that still stands at 5 raises maxYear
// from 0 to 5 again within timelineChanged, so the new timeline need not end at year 0.
void Timeline::ResetHistoryData() {
    history = C_History{};
    // Dropped along with the entries: save notices a reset only by a list shorter than
    // savedCount_, which would miss one that had grown back to the old length.
    savedEvents_.clear();
    savedCount_ = 0;
    maxYear = 0;
    displayedHistory.clear();
    if (world()->tracing()) world()->trace("timelineCleared");
    timelineChanged();
    OnTimelineCleared.notify();
    save();
}

void Timeline::CreateNewFollowingHistory() {
    // Read before the reset, which clears both numbers. An offset of 30 with an end of 12 makes
    // the next history start at 42.
    const int offset = history.startYearOffset + history.timelineEnd;
    ResetHistoryData();
    history.startYearOffset = offset;
    // The reset has already saved the record without the new offset, so it is saved again.
    save();
}

// --- queries --------------------------------------------------------------------------------

int Timeline::GetHistoryEventsCount(const HistoryEvent* event) const {
    if (!event) return 0;
    int count = 0;
    // Compared by key, so entries whose historyEvent load left null are counted too.
    for (const C_TimelineData& entry : history.events)
        if (entry.timelineKey == event->key()) ++count;
    return count;
}

int Timeline::GetHistoryEventsCount() const {
    return static_cast<int>(history.events.size());
}

// Null means the year lies outside the view; a year inside it without an event gives a blank
// entry, so callers must check historyEvent. The pointer goes into displayedHistory and may dangle
// once the view grows or is reset.
const Timeline::C_TimelineData* Timeline::GetEventOfYear(int year) const {
    if (year < 0 || static_cast<std::size_t>(year) >= displayedHistory.size()) return nullptr;
    return &displayedHistory[static_cast<std::size_t>(year)];
}

HistoryEvent* Timeline::GetEventFromCatalogByKey(const std::string& key) const {
    // Empty references are skipped, and with duplicate keys the first in catalog order wins.
    for (const auto& event : catalog)
        if (event && event->key() == key) return event.get();
    verbose("The event with the key '" + key + "' could not be found within the event catalog.");
    return nullptr;
}

// --- persistence ----------------------------------------------------------------------------

void Timeline::loadCatalog() {
    catalog.clear();
    for (HistoryEvent* event : platform::AssetCatalog<HistoryEvent>::of(*world()).all())
        catalog.emplace_back(event);
}

void Timeline::load() {
    savedEvents_.clear();
    // With the count at 0, the first save after loading writes all entries afresh, including the
    // fields that are set again below.
    savedCount_ = 0;
    std::string saved = SecurePlayerPrefs::GetString(jsonKey);
    if (!saved.empty()) {
        std::string error;
        if (!platform::Record::fromJson(history, saved, &error))
            log::warning("The saved timeline could not be read in full (" + error +
                         "); what could be read is kept.");
    }
    // An entry whose key is no longer in the catalog keeps its place in the record with a null
    // event, so later saves still carry it.
    for (C_TimelineData& entry : history.events) {
        HistoryEvent* event = GetEventFromCatalogByKey(entry.timelineKey);
        entry.historyEvent = platform::AssetRef<HistoryEvent>(event);
        entry.loadedFromCatalog = event != nullptr;
    }
    // Needs the loop above, since it selects entries by loadedFromCatalog and historyEvent.
    createDisplayedHistory();
    // Set even when the saved text was empty or only partly readable, which lets save write from
    // here on.
    loaded = true;
}

void Timeline::save() {
    if (!loaded) {
        log::error("Timeline can not be altered bevore it is loaded. Your change is lost.");
        return;
    }
    // The record's text is the text of an empty record with the entries' texts in its list: the
    // entries saved before are not written out again (a long chronicle made every new entry cost
    // the whole record). A list shorter than the text kept was reset: its text starts afresh.
    if (savedCount_ > history.events.size()) {
        savedEvents_.clear();
        savedCount_ = 0;
    }
    // Adds only entries not yet in savedEvents_: with 3 written and 5 in the list, it appends the
    // fourth and fifth, each after a comma. The comma is left out before the first entry alone.
    for (; savedCount_ < history.events.size(); ++savedCount_) {
        if (savedCount_ > 0) savedEvents_ += ',';
        savedEvents_ += platform::Record::toJson(history.events[savedCount_]);
    }
    // Carries every field of C_History but the events; a field added to the record must be copied
    // here too, or it is saved with its default.
    C_History shell;
    shell.timelineEnd = history.timelineEnd;
    shell.startYearOffset = history.startYearOffset;
    std::string text = platform::Record::toJson(shell);
    static constexpr std::string_view emptyList = "{\"events\":[]";
    // The prefix ends in "[]", so inserting one character before its end places the entries
    // between the brackets.
    if (text.compare(0, emptyList.size(), emptyList) == 0)
        text.insert(emptyList.size() - 1, savedEvents_);
    else
        text = platform::Record::toJson(history); // a record laid out otherwise: written whole
    SecurePlayerPrefs::SetString(jsonKey, text);
}

// --- translation terms ----------------------------------------------------------------------

std::vector<std::string> Timeline::getTranslatableTerms() const {
    std::vector<std::string> terms;
    for (const auto& event : catalog) {
        if (!event) continue;
        // Added unfiltered, so empty or repeated texts appear as they stand in the catalog.
        terms.push_back(event->title);
        terms.push_back(event->description);
    }
    return terms;
}

// --- helpers --------------------------------------------------------------------------------

void Timeline::verbose(const std::string& text) const {
    if (verboseDebug) log::info(text);
}

} // namespace holdout
