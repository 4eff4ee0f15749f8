// The quest book: its record and catalog, random activation, finishing by conditions, by card
// answers and all at once, aborts and resets, quest events, the finished popup, notifications
// and saves.
#include "records/Quests.hpp"

#include <algorithm>

#include "flow/CardStack.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/log/Log.hpp"
#include "platform/record/Record.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/QuestDefinition.hpp"
#include "records/Quest_UIItem.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// --- fields ---------------------------------------------------------------------------------

void Quests::C_QuestState::describe(platform::Fields<C_QuestState>& f) {
    // questKey is what ties a stored state to its quest: load sets quest and loadedFromCatalog
    // again from it, so the stored values of these two do not outlast loading.
    f.field("questKey", &C_QuestState::questKey)
        .field("quest", &C_QuestState::quest)
        .field("activeState", &C_QuestState::activeState)
        .field("loadedFromCatalog", &C_QuestState::loadedFromCatalog);
}

void Quests::C_Quests::describe(platform::Fields<C_Quests>& f) {
    f.field("nrOfQuests", &C_Quests::nrOfQuests)
        .field("nrOfActiveQuests", &C_Quests::nrOfActiveQuests)
        .field("nrOfFinishedQuests", &C_Quests::nrOfFinishedQuests)
        .field("quests", &C_Quests::quests)
        .field("activeQuests", &C_Quests::activeQuests);
}

void Quests::C_QuestEvent::describe(platform::Fields<C_QuestEvent>& f) {
    f.field("eventType", &C_QuestEvent::eventType)
        .field("quest", &C_QuestEvent::quest)
        .field("OnEvent", &C_QuestEvent::OnEvent);
}

void Quests::C_QuestFullfillPopup::describe(platform::Fields<C_QuestFullfillPopup>& f) {
    f.field("popupTemplate", &C_QuestFullfillPopup::popupTemplate)
        .field("popupParent", &C_QuestFullfillPopup::popupParent)
        .field("selectedElement", &C_QuestFullfillPopup::selectedElement)
        .field("uiItem", &C_QuestFullfillPopup::uiItem)
        .field("spawnedQuestPopupPanel", &C_QuestFullfillPopup::spawnedQuestPopupPanel);
}

void Quests::C_QuestChange::describe(platform::Fields<C_QuestChange>& f) {
    f.field("questAction", &C_QuestChange::questAction).field("quest", &C_QuestChange::quest);
}

void Quests::describe(platform::TypeBuilder<Quests>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    // The two code-only notifiers and the private members are not described here.
    t.field("verboseDebug", &Quests::verboseDebug)
        .field("loaded", &Quests::loaded)
        .field("maxNrOfActiveQuests", &Quests::maxNrOfActiveQuests)
        .field("autoRefillActiveQuests", &Quests::autoRefillActiveQuests)
        .field("questFullfillmentPopup", &Quests::questFullfillmentPopup)
        .field("QuestEvents", &Quests::QuestEvents)
        .field("catalog", &Quests::catalog)
        .field("questBook", &Quests::questBook)
        .field("OnQuestbookChange", &Quests::OnQuestbookChange);
    t.op("FillActiveQuests", &Quests::FillActiveQuests)
        .op("SetRandomQuestActive", &Quests::SetRandomQuestActive)
        .op("ReselectActiveQuests", &Quests::ReselectActiveQuests)
        .op("AbortActiveQuests", &Quests::AbortActiveQuests)
        .op("FullfillActiveQuests", &Quests::FullfillActiveQuests)
        .op("ResetQuestbook", &Quests::ResetQuestbook)
        .op("DeleteQuestbook", &Quests::DeleteQuestbook);
}

Quests* Quests::instance() {
    return platform::World::currentInstance<Quests>();
}

// --- lifecycle ------------------------------------------------------------------------------

void Quests::awake() {
    world()->setInstance(this);
    // The catalog has to be filled before the book loads, because load matches each state against
    // it by key. In the opposite order every state would count as unknown and the active list
    // would come out empty.
    loadCatalog();
    load();
}

void Quests::start() {
    TranslatableContent::start();
    if (CardStack* stack = CardStack::instance()) {
        // The handle remembers which stack was subscribed to, so onDestroy unsubscribes from that
        // one and does not have to ask for the current instance again.
        subscribedStack_.reset(stack);
        subscription_ =
            stack->OnCardDestroy.subscribe([this] { checkIfActiveQuestIsFullfilledByCondition(); });
    }
    startTask(delayedActualize());
}

void Quests::onDestroy() {
    if (CardStack* stack = subscribedStack_.get()) stack->OnCardDestroy.unsubscribe(subscription_);
    subscribedStack_.reset();
    subscription_ = 0;
}

// Values register before their first frame; the conditions of a refill read them a frame on.
platform::Task Quests::delayedActualize() {
    co_await platform::nextFrame();
    TryAutomaticRefill();
    // Set after the refill, so notices sent by the refill itself still run with the flag false.
    // The notice below passes false and leaves OnQuestbookChange alone, though a refill that
    // activates a quest has invoked it already.
    viewsNotified_ = true;
    questsChanged(false);
}

// --- persistence ----------------------------------------------------------------------------

void Quests::loadCatalog() {
    // Emptied first, so a second call does not list the quests twice and entries set beforehand
    // are dropped.
    catalog.clear();
    for (QuestDefinition* quest : platform::AssetCatalog<QuestDefinition>::of(*world()).all())
        catalog.emplace_back(quest);
}

// Builds the book in layers: the states from the scene, the saved record read over them, then an
// idle state for each catalog quest whose key is still missing. The links to the catalog and the
// active list are derived last, from the merged result.
void Quests::load() {
    // States written in the scene are this book's own, not shared with the scene's plan.
    for (State& state : questBook.quests)
        if (state) state = std::make_shared<C_QuestState>(*state);
    std::string saved = SecurePlayerPrefs::GetString(jsonKey);
    // With no saved text the book simply keeps the states it has. The record is read straight into
    // questBook, which is why a read that fails midway leaves the readable part in place.
    if (!saved.empty()) {
        std::string error;
        if (!platform::Record::fromJson(questBook, saved, &error))
            log::warning("The saved quest book could not be read in full (" + error +
                         "); what could be read is kept.");
    }
    // A null in the record reads as an empty pointer, and the loops and queries after this point
    // dereference each state without a check.
    std::erase(questBook.quests, nullptr);
    bool grew = false;
    for (const auto& quest : catalog) {
        // The test by key keeps the saved progress of a known quest and stops a second state for
        // the same key.
        if (!quest || IsQuestInQuestbook(quest.get())) continue;
        auto state = std::make_shared<C_QuestState>();
        state->questKey = quest->key();
        state->quest = quest;
        questBook.quests.push_back(std::move(state));
        grew = true;
    }
    // Each state in a record is read into an object of its own, so the entries read into the
    // active list are not the book's states, and the pointer comparisons in isActive and
    // removeActive would fail on them. Rebuilding puts the book's own pointers in, in book order
    // and not in the order of activation.
    questBook.activeQuests.clear();
    for (const State& state : questBook.quests) {
        QuestDefinition* quest = GetQuestFromCatalogByKey(state->questKey);
        state->quest = platform::AssetRef<QuestDefinition>(quest);
        // A state without a catalog quest stays in the book and in the record with its progress,
        // so it is linked again if a later catalog has its key.
        state->loadedFromCatalog = quest != nullptr;
        // A state the game no longer ships is never active, whatever the record says.
        if (quest && state->activeState == E_QuestActiveState::active)
            questBook.activeQuests.push_back(state);
    }
    // Has to be set before the save below, which refuses to write while it is false.
    loaded = true;
    if (grew) save();
}

void Quests::save() {
    // Keeps a book that has not been read yet from overwriting the saved record. The change stays
    // in memory but is not written.
    if (!loaded) {
        log::error("Quest book can not be altered bevore it is loaded. Your change is lost.");
        return;
    }
    SecurePlayerPrefs::SetString(jsonKey, platform::Record::toJson(questBook));
}

// --- changes --------------------------------------------------------------------------------

void Quests::computeQuestChange(const C_QuestChange& change) {
    switch (change.questAction) {
    case E_QuestChangeAction::fullfill_if_active:
        fullfill_quest_if_active(change.quest.get());
        return;
    }
    // Only a value outside the enumeration gets here, as the one known action returns inside the
    // switch.
    log::warning("The quest change action '" + platform::enumText(change.questAction) +
                 "' is not implemented yet.");
}

// The route for a card answer that names a quest. It finishes the first active state linked to
// that quest; if none is active, nothing is finished, notified or saved before the refill is
// tried.
void Quests::fullfill_quest_if_active(QuestDefinition* quest) {
    if (!quest) return;
    // A copy: the reward may change the active list while this walks it.
    const std::vector<State> active = questBook.activeQuests;
    for (const State& state : active) {
        if (state->quest.get() != quest) continue;
        // With false the popup appears after the state has left the active list, unlike in the two
        // other callers of finish.
        finish(state, false);
        questsChanged(true);
        save();
        break;
    }
    TryAutomaticRefill();
}

// Each call activates at most one quest and returns how many candidates remain; 0 ends the loop.
// With a maximum of 3, nothing active and two drawable quests, the calls return 1 and then 0, and
// the loop stops with two active.
void Quests::FillActiveQuests() {
    while (GetNrOfActiveQuests() < maxNrOfActiveQuests)
        if (SetRandomQuestActiveGetCandidateCount() == 0) break;
}

void Quests::SetRandomQuestActive() {
    SetRandomQuestActiveGetCandidateCount();
}

// Returns 0 in three cases: the maximum is reached, no quest can be drawn, or the last candidate
// was just activated. A caller that needs to know whether a quest was activated cannot tell from
// the result.
int Quests::SetRandomQuestActiveGetCandidateCount() {
    if (GetNrOfActiveQuests() >= maxNrOfActiveQuests) return 0;
    std::vector<State> candidates;
    for (const State& state : questBook.quests) {
        if (!state->loadedFromCatalog || !state->quest) continue;
        const QuestDefinition& quest = *state->quest;
        // A quest marked onlyOnce can be drawn only while idle, so once finished it stays out
        // until its state is set back to none. Other repeat types may be drawn again after
        // finishing, just not while already active.
        const bool drawable = quest.questRepeatType == QuestDefinition::E_QuestRepeatType::onlyOnce
                                  ? state->activeState == E_QuestActiveState::none
                                  : state->activeState != E_QuestActiveState::active;
        if (drawable && quest.activatabilityConditions.AreConditionsMet())
            candidates.push_back(state);
    }
    // Guards the draw below, which needs at least one candidate to index.
    if (candidates.empty()) return 0;
    const int count = static_cast<int>(candidates.size());
    // The index must lie between 0 and count - 1, so this relies on range leaving out its upper
    // bound.
    const State& chosen = candidates[static_cast<std::size_t>(world()->random().range(0, count))];
    verbose("Quest '" + chosen->questKey + "' is active now.");
    setState(*chosen, E_QuestActiveState::active);
    questBook.activeQuests.push_back(chosen);
    questsChanged(true);
    // Saved after the notice, because the last step of the notice refreshes the counters that go
    // into the record.
    save();
    return count - 1;
}

// Aborted quests are idle again and may be drawn anew at once. With the automatic refill on, the
// abort has already refilled the list, and the second call adds only what is still possible.
void Quests::ReselectActiveQuests() {
    AbortActiveQuests();
    FillActiveQuests();
}

void Quests::AbortActiveQuests() {
    // Walks a copy from the latest activation to the earliest, since removeActive and the
    // designers' events change the real list meanwhile.
    const std::vector<State> active = questBook.activeQuests;
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        const State& state = *it;
        if (!isActive(state)) continue; // an abort event before this one took it already
        setState(*state, E_QuestActiveState::none);
        // The event fires when the state is already none but still stands in the active list.
        if (state->quest) GenerateQuestEvent(*state->quest, E_QuestEventType::aborted);
        removeActive(state);
    }
    // The refill waits until all are aborted, so a quest drawn here is not caught by the loop
    // above.
    TryAutomaticRefill();
    questsChanged(true);
    save();
}

void Quests::FullfillActiveQuests() {
    const std::vector<State> active = questBook.activeQuests;
    // Conditions are not asked here. The isActive test skips a quest that the reward of an earlier
    // one has already finished or aborted.
    for (auto it = active.rbegin(); it != active.rend(); ++it)
        if (isActive(*it)) finish(*it, true);
    TryAutomaticRefill();
    questsChanged(true);
    save();
}

void Quests::ResetQuestbook() {
    questBook.nrOfQuests = 0;
    questBook.nrOfActiveQuests = 0;
    questBook.nrOfFinishedQuests = 0;
    // The active list is emptied before the states are reset, so the refill below counts from zero
    // and may draw any quest whose conditions hold, including finished ones.
    questBook.activeQuests.clear();
    for (const State& state : questBook.quests)
        setState(*state, E_QuestActiveState::none);
    TryAutomaticRefill();
    questsChanged(true);
    save();
}

void Quests::DeleteQuestbook() {
    // Drops the states themselves and not just their progress. Nothing is drawn until load runs
    // again and adds an idle state for each catalog quest.
    questBook = C_Quests{};
    if (world()->tracing()) world()->trace("questBookDeleted");
    questsChanged(true);
    save();
}

void Quests::checkIfActiveQuestIsFullfilledByCondition() {
    const std::vector<State> active = questBook.activeQuests;
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        const State& state = *it;
        // A reward before this one may have finished or aborted it already.
        if (!isActive(state) || !state->quest) continue;
        const auto& conditions = state->quest->fullfilmentConditions;
        // A quest without fulfilment conditions is never finished here; it needs
        // fullfill_quest_if_active or FullfillActiveQuests.
        if (conditions.conditions.empty() || !conditions.AreConditionsMet()) continue;
        finish(state, true);
        // Notified and saved per quest, so a quest already finished is in the record before the
        // next one's reward runs.
        questsChanged(true);
        save();
    }
    // Runs on each check, even when nothing was finished, so a free place is filled once some
    // quest's activation conditions come to hold.
    TryAutomaticRefill();
}

// Callers pass a state from their own copy of the active list. The reference therefore stays valid
// when removeActive erases the entry from the real list.
void Quests::finish(const State& state, bool popupBeforeRemoval) {
    verbose("Quest '" + state->questKey + "' is finished.");
    setState(*state, E_QuestActiveState::finished);
    if (QuestDefinition* quest = state->quest.get()) {
        GenerateQuestEvent(*quest, E_QuestEventType::finished);
        // The state is already finished but still in the active list while the event and the
        // reward run, so a reward that counts active quests still includes this one.
        quest->fullfillmentResult.ExecuteEffect();
        if (popupBeforeRemoval) createQuestFinishedPopup(state);
    }
    removeActive(state);
    if (!popupBeforeRemoval && state->quest) createQuestFinishedPopup(state);
}

void Quests::setState(C_QuestState& state, E_QuestActiveState next) {
    const E_QuestActiveState before = state.activeState;
    state.activeState = next;
    // Setting the same state again is silent: no trace and no notice, so resetting an idle quest
    // is not counted as a change.
    if (before == next) return;
    if (world()->tracing())
        world()->trace("quest", platform::Json{{"quest", state.questKey},
                                               {"old", platform::enumText(before)},
                                               {"new", platform::enumText(next)}});
    OnQuestStateChangeAction.notify(state.questKey, before, next);
}

bool Quests::isActive(const State& state) const {
    // Compares pointers, not keys: only the very state object shared with the book is found.
    return std::find(questBook.activeQuests.begin(), questBook.activeQuests.end(), state) !=
           questBook.activeQuests.end();
}

void Quests::removeActive(const State& state) {
    auto& active = questBook.activeQuests;
    // A state that is no longer listed is ignored, as an event or reward may have removed it
    // first.
    if (auto it = std::find(active.begin(), active.end(), state); it != active.end())
        active.erase(it);
}

void Quests::TryAutomaticRefill() {
    // Does nothing unless the designer switched the refill on, so callers can call it
    // unconditionally.
    if (autoRefillActiveQuests && GetNrOfActiveQuests() < maxNrOfActiveQuests) FillActiveQuests();
}

void Quests::questsChanged(bool fireUserEvents) {
    OnQuestbookChangeAction.notify();
    // Code listeners hear of each change; the designers' event list is left out for the first
    // notice after start-up.
    if (fireUserEvents) OnQuestbookChange.invoke();
    actualizeQuestBookInfo();
}

void Quests::actualizeQuestBookInfo() {
    questBook.nrOfActiveQuests = GetNrOfActiveQuests();
    questBook.nrOfQuests = GetNrOfAvailableQuests();
    questBook.nrOfFinishedQuests = GetNrOfFinishedQuests();
}

// --- events and the popup -------------------------------------------------------------------

void Quests::GenerateQuestEvent(const QuestDefinition& quest, E_QuestEventType type) {
    int count = 0;
    // Goes by index and reads the size anew each round, because a listener may change the vector
    // and would invalidate an iterator. The reference e is not used after the invoke for the same
    // reason.
    for (std::size_t i = 0; i < QuestEvents.size(); ++i) {
        const C_QuestEvent& e = QuestEvents[i];
        // Quests are matched by key, so two assets with the same key trigger the same events.
        if (e.quest && e.quest->key() == quest.key() && e.eventType == type) {
            platform::EventList list = e.OnEvent; // a listener may edit the configuration
            list.invoke();
            ++count;
        }
    }
    // Exactly one event per quest and type is expected. None or several is only reported, and only
    // with verboseDebug on.
    if (count != 1)
        verbose("There is a possibility for missing/duplicate events for the event '" +
                platform::enumText(type) + "' of quest '" + quest.key() + "': There were " +
                std::to_string(count) + " events excuted.");
}

void Quests::createQuestFinishedPopup(const State& state) {
    platform::GameObject* parent = questFullfillmentPopup.popupParent.get();
    const platform::TemplateRef& popup = questFullfillmentPopup.popupTemplate;
    // The popup is optional: without a parent or a template nothing is shown and nothing is
    // logged.
    if (!parent || !popup) return;
    platform::GameObject* panel = world()->instantiate(popup.name(), parent);
    if (!panel) return; // the instantiation has told why
    auto* ui = panel->getComponent<Quest_UIItem>();
    if (!ui) {
        log::warning("The popup for the fullfillment of quest '" + state->questKey +
                     "' couldn't be displayed because the script 'Quest_UIItem' is not attached "
                     "in the popup prefab.");
        // The panel has been created by now and stays under its parent, without a quest to show.
        return;
    }
    ui->SetQuestState(state);
    if (world()->tracing())
        world()->trace("questPopup", platform::Json{{"quest", state->questKey}});
}

// --- queries --------------------------------------------------------------------------------

int Quests::GetNrOfActiveQuests() const {
    return static_cast<int>(questBook.activeQuests.size());
}

int Quests::GetNrOfAvailableQuests() const {
    // Leaves out states whose key matched no catalog quest: 10 states of which 2 are unknown give
    // 8.
    return static_cast<int>(std::count_if(questBook.quests.begin(), questBook.quests.end(),
                                          [](const State& s) { return s->loadedFromCatalog; }));
}

int Quests::GetNrOfFinishedQuests() const {
    return static_cast<int>(
        std::count_if(questBook.quests.begin(), questBook.quests.end(), [](const State& s) {
            return s->activeState == E_QuestActiveState::finished;
        }));
}

bool Quests::IsQuestInQuestbook(const QuestDefinition* quest) const {
    return quest && GetQuestStateByKey(quest->key()) != nullptr;
}

Quests::State Quests::GetQuestStateByKey(const std::string& key) const {
    // The first match wins. The result shares the book's state, so changing it changes the book.
    for (const State& state : questBook.quests)
        if (state->questKey == key) return state;
    return nullptr;
}

QuestDefinition* Quests::GetQuestFromCatalogByKey(const std::string& key) const {
    for (const auto& quest : catalog)
        if (quest && quest->key() == key) return quest.get();
    // Also reached for saved keys that the catalog lacks, which is why it is only a verbose
    // message.
    verbose("The quest with the key '" + key + "' could not be found within the quest catalog.");
    return nullptr;
}

// --- translation terms ----------------------------------------------------------------------

std::vector<std::string> Quests::getTranslatableTerms() const {
    std::vector<std::string> terms;
    for (const auto& quest : catalog) {
        if (!quest) continue;
        // Each quest adds three terms in a fixed order. Repeated or empty texts are passed on as
        // they are.
        terms.push_back(quest->questTitle);
        terms.push_back(quest->description);
        terms.push_back(quest->rewardText);
    }
    return terms;
}

// --- helpers --------------------------------------------------------------------------------

void Quests::verbose(const std::string& text) const {
    if (verboseDebug) log::info(text);
}

} // namespace holdout

// --- state fields ---------------------------------------------------------------------------

namespace holdout::platform {

void FieldCodec<Quests::State>::read(Quests::State& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // A new object replaces the old one instead of being filled in place, so others who hold the
    // previous state do not see it change.
    v = std::make_shared<Quests::C_QuestState>();
    fieldsOf<Quests::C_QuestState>().readObject(*v, j, ctx);
}

Json FieldCodec<Quests::State>::write(const Quests::State& v) {
    // An empty pointer is written as null, which read turns back into an empty pointer.
    return v ? fieldsOf<Quests::C_QuestState>().writeObject(*v) : Json(nullptr);
}

Setter<Quests::State> FieldCodec<Quests::State>::compile(const Quests::State&, const Json& j,
                                                         LoadContext&) {
    // The setter keeps a pointer to the JSON and not a copy, so the JSON must outlive it. Each run
    // reads the JSON again and so gives its target a state of its own.
    const Json* json = &j;
    return [json](Quests::State& v, LoadContext& c) { read(v, *json, c); };
}

} // namespace holdout::platform
