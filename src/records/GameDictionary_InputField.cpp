// The dictionary's input field: its widget found at start, the card stack subscription that
// stores the typed text once as the card leaves.
#include "records/GameDictionary_InputField.hpp"

#include "flow/CardStack.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/world/GameObject.hpp"
#include "records/GameDictionary.hpp"

namespace holdout {

void GameDictionary_InputField::describe(platform::TypeBuilder<GameDictionary_InputField>& t) {
    t.field("DictionaryKey", &GameDictionary_InputField::DictionaryKey)
        .field("allowEmptyString", &GameDictionary_InputField::allowEmptyString);
    t.op("Save", &GameDictionary_InputField::Save)
        .op("OnCardDestroy", &GameDictionary_InputField::OnCardDestroy);
}

void GameDictionary_InputField::start() {
    // The widget is looked up on the same object and kept in a handle; without one the component
    // still subscribes, and Save then returns false.
    inputField.reset(gameObject()->getComponent<platform::InputField>());
    if (!inputField)
        log::error("GameDictionary_InputField: '" + gameObject()->path() +
                   "' has no InputField; nothing will be stored under '" + DictionaryKey + "'.");
    if (CardStack* stack = CardStack::instance()) {
        // The stack is remembered so that unsubscribe goes to the one that issued the subscription
        // number, even if instance() later returns another.
        subscribedStack_.reset(stack);
        subscription_ = stack->OnCardDestroy.subscribe([this] { OnCardDestroy(); });
    }
}

void GameDictionary_InputField::onDestroy() {
    // The subscribed callback captures this, so it must not outlive the component.
    unsubscribe();
}

bool GameDictionary_InputField::Save() {
    const platform::InputField* field = inputField.get();
    if (!field) return false;
    const std::string& text = field->text();
    // A refused empty text leaves an earlier entry under the same key as it was.
    if (!allowEmptyString && text.empty()) return false;
    GameDictionary::SetEntry(DictionaryKey, text);
    return true;
}

void GameDictionary_InputField::OnCardDestroy() {
    // The result is ignored: the subscription ends after the first notice even when nothing was
    // stored.
    Save();
    unsubscribe();
}

void GameDictionary_InputField::unsubscribe() {
    // Can be called twice without effect, as OnCardDestroy followed by onDestroy does: the handle
    // is already empty the second time and the call is skipped.
    if (CardStack* stack = subscribedStack_.get()) stack->OnCardDestroy.unsubscribe(subscription_);
    subscribedStack_.reset();
    subscription_ = 0;
}

} // namespace holdout
