// Quest lists: following the quest book, rebuilding the rows by filter and state, the counts.
#include "records/Quest_UIList.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/Quest_UIItem.hpp"

namespace holdout {

// Shows the quest book as rows of template objects. On start the list takes the current Quests
// instance, subscribes to its change notice and builds itself once; after that each notice leads
// to a full rebuild, in which the old rows are destroyed and the filters pick states from the book
// anew. Which template a row uses follows from the state itself, and the count texts are written
// last. The subscription lasts until onDestroy, with callbackSet telling whether there is one to
// end.
void Quest_UIList::C_QuestNumberDisplay::describe(platform::Fields<C_QuestNumberDisplay>& f) {
    f.field("completedQuestsText", &C_QuestNumberDisplay::completedQuestsText)
        .field("overallQuestText", &C_QuestNumberDisplay::overallQuestText)
        .field("combinedTexts", &C_QuestNumberDisplay::combinedTexts);
}

void Quest_UIList::describe(platform::TypeBuilder<Quest_UIList>& t) {
    t.field("quests", &Quest_UIList::quests)
        .field("UI_OpenTemplate", &Quest_UIList::UI_OpenTemplate)
        .field("UI_ActiveTemplate", &Quest_UIList::UI_ActiveTemplate)
        .field("UI_CompletedTemplate", &Quest_UIList::UI_CompletedTemplate)
        .field("questNumberDisplay", &Quest_UIList::questNumberDisplay)
        .field("questDisplayFilters", &Quest_UIList::questDisplayFilters)
        .field("callbackSet", &Quest_UIList::callbackSet)
        .field("listElements", &Quest_UIList::listElements);
    t.op("ActualizeUIList", &Quest_UIList::ActualizeUIList);
}

// --- lifecycle ------------------------------------------------------------------------------

void Quest_UIList::start() {
    // Without a filter the rebuild would loop over nothing and show no rows, so an empty list
    // stands for showing everything.
    if (questDisplayFilters.empty()) questDisplayFilters.push_back(E_QuestFilterType::showAll);
    quests.reset(Quests::instance());
    Quests* book = quests.get();
    if (!book) {
        log::error("The quest list '" + gameObject()->path() +
                   "' needs a Quests component in the scene; it stays empty.");
        // callbackSet is still false here, so onDestroy finds nothing to undo.
        return;
    }
    // The callback captures this, so the subscription must end before the component does;
    // onDestroy needs the number kept here for that.
    subscription_ = book->OnQuestbookChangeAction.subscribe([this] { OnQuestboockChanged(); });
    callbackSet = true;
    ActualizeUIList();
}

void Quest_UIList::onDestroy() {
    if (!callbackSet) return;
    // The book may be gone before the list; the handle then yields null and there is nothing to
    // unsubscribe from.
    if (Quests* book = quests.get()) book->OnQuestbookChangeAction.unsubscribe(subscription_);
    callbackSet = false;
    subscription_ = 0;
}

void Quest_UIList::OnQuestboockChanged() {
    ActualizeUIList();
}

// --- the list -------------------------------------------------------------------------------

void Quest_UIList::ActualizeUIList() {
    for (const auto& row : rowObjects_)
        if (platform::GameObject* object = row.get()) object->destroy();
    rowObjects_.clear();
    listElements.clear();
    Quests* book = quests.get();
    // The old rows are removed even without a book, while the count texts keep what they last
    // showed.
    if (!book) return;
    const std::vector<Quests::State> states = book->questBook.quests; // rows may change it
    // The filters are the outer loop, so rows are grouped by filter, and a state that passes two
    // filters gets two rows. With the filters showActive, showAll and the states A (none) and B
    // (active), the rows are B, A, B.
    for (E_QuestFilterType filter : questDisplayFilters)
        for (const Quests::State& state : states)
            if (state && state->loadedFromCatalog && admits(filter, state->activeState))
                CreateQuestDisplay(state);
    actualizeQuestNumberDisplay();
}

bool Quest_UIList::admits(E_QuestFilterType filter, Quests::E_QuestActiveState state) {
    using S = Quests::E_QuestActiveState;
    switch (filter) {
    case E_QuestFilterType::showAll:
        return true;
    case E_QuestFilterType::showOpen:
        return state == S::none;
    case E_QuestFilterType::showActive:
        return state == S::active;
    case E_QuestFilterType::showCompleted:
        return state == S::finished;
    }
    // Reached by a filter value outside the four enumerators, which lets no state through.
    return false;
}

void Quest_UIList::CreateQuestDisplay(const Quests::State& state) {
    const platform::TemplateRef* chosen = nullptr;
    const char* field = nullptr;
    switch (state->activeState) {
    case Quests::E_QuestActiveState::finished:
        chosen = &UI_CompletedTemplate;
        field = "UI_CompletedTemplate";
        break;
    case Quests::E_QuestActiveState::active:
        chosen = &UI_ActiveTemplate;
        field = "UI_ActiveTemplate";
        break;
    case Quests::E_QuestActiveState::none:
        chosen = &UI_OpenTemplate;
        field = "UI_OpenTemplate";
        break;
    }
    if (!chosen) {
        log::error("The element for displaying a quest couldn't be created.");
        return;
    }
    // A template left empty costs only the rows of that state; the others are still built.
    if (!*chosen) {
        log::error(std::string("The parameter '") + field +
                   "' for the script Quest_UIList was not configured at " + gameObject()->name +
                   ". Element will not be displayed.");
        return;
    }
    platform::GameObject* row = world()->instantiate(chosen->name(), gameObject());
    if (!row) return; // the instantiation has told why
    // Must come before the component check, or a row without a Quest_UIItem would stay behind at
    // the next rebuild.
    rowObjects_.emplace_back(row);
    auto* ui = row->getComponent<Quest_UIItem>();
    if (!ui) {
        log::warning("The Prefab for quest UI-items should have a 'Quest_UIItem' script. This "
                     "script was not found. Skipping display.");
        return;
    }
    ui->SetQuestState(state);
    listElements.emplace_back(ui);
}

void Quest_UIList::actualizeQuestNumberDisplay() {
    const Quests* book = quests.get();
    if (!book) return;
    const int finished = book->questBook.nrOfFinishedQuests;
    const int total = book->questBook.nrOfQuests;
    // Each of the three texts is optional: a handle that yields null is skipped. With 3 finished
    // of 12 the combined text reads "3 / 12".
    auto write = [](const platform::Handle<platform::Text>& text, const std::string& value) {
        if (platform::Text* t = text.get()) t->setText(value);
    };
    write(questNumberDisplay.completedQuestsText, std::to_string(finished));
    write(questNumberDisplay.overallQuestText, std::to_string(total));
    write(questNumberDisplay.combinedTexts,
          std::to_string(finished) + " / " + std::to_string(total));
}

} // namespace holdout
