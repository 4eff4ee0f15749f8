// Quest panels: filling the widgets from a quest state.
#include "records/Quest_UIItem.hpp"

#include "platform/data/FieldCodec.hpp"
#include "records/QuestDefinition.hpp"
#include "records/TranslationManager.hpp"

namespace holdout {

// Copies a quest state into a panel's widgets in a single pass. SetQuestState keeps the state and
// reads the quest through it; nothing here follows later changes, so the panel shows them only
// after another call.
void Quest_UIItem::describe(platform::TypeBuilder<Quest_UIItem>& t) {
    t.field("_questState", &Quest_UIItem::_questState)
        .field("questTitle", &Quest_UIItem::questTitle)
        .field("questImage", &Quest_UIItem::questImage)
        .field("descriptionText", &Quest_UIItem::descriptionText)
        .field("fullfillmentToggle", &Quest_UIItem::fullfillmentToggle)
        .field("rewardText", &Quest_UIItem::rewardText)
        .field("rewardImage", &Quest_UIItem::rewardImage);
}

void Quest_UIItem::SetQuestState(const Quests::State& state) {
    _questState = state;
    if (!state || !state->quest) return;
    const QuestDefinition& quest = *state->quest;
    // Takes a term, not finished text, so title, description and reward all go through
    // translation.
    auto write = [](const platform::Handle<platform::Text>& text, const std::string& term) {
        if (platform::Text* t = text.get()) t->setText(TranslationManager::translateIfAvail(term));
    };
    if (platform::Image* image = questImage.get()) image->setSprite(quest.image);
    write(questTitle, quest.questTitle);
    write(descriptionText, quest.description);
    // Set both ways: any state other than finished clears the toggle, so a panel that showed a
    // finished quest before doesn't keep its tick.
    if (platform::Toggle* toggle = fullfillmentToggle.get())
        toggle->setIsOn(state->activeState == Quests::E_QuestActiveState::finished);
    if (platform::Image* image = rewardImage.get()) image->setSprite(quest.rewardImage);
    write(rewardText, quest.rewardText);
}

} // namespace holdout
