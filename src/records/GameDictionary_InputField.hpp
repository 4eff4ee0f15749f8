// A text the player types, kept in the game dictionary: the input field on the same object is
// read when the current card goes away (the card stack's OnCardDestroy, just before the card is
// destroyed, so a field on that card still holds the text) and stored under DictionaryKey, at
// most once through that path. Builds on InputField, CardStack and GameDictionary.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class InputField;
}
class CardStack;

class GameDictionary_InputField final : public platform::Component {
public:
    // --- designer fields, in declaration order
    std::string DictionaryKey = "NewKey";
    bool allowEmptyString = false;

    static void describe(platform::TypeBuilder<GameDictionary_InputField>& t);

    // --- lifecycle
    void start() override;
    void onDestroy() override;

    // --- bindable operations
    // Stores the field's text under DictionaryKey; false (and nothing stored) for an empty text
    // unless allowEmptyString, or without an input field.
    bool Save();
    // The card stack's notice before the card goes: Save, then no more notices.
    void OnCardDestroy();

private:
    void unsubscribe();

    platform::Handle<platform::InputField> inputField;
    platform::Handle<CardStack> subscribedStack_;
    int subscription_ = 0;
};

} // namespace holdout
