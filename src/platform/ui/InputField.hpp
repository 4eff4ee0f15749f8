// A one-line text entry: UTF-8 text edited at a caret (counted in code points), limited to
// characterLimit code points and filtered by a content type (numbers, letters and digits,
// names). It writes its text into its text component and shows the placeholder while empty.
// Changes invoke onValueChanged, the end of an edit onEndEdit (designer lists, then code-level
// listeners). Builds on Selectable, Text, EventList, Notifier and CharacterValidator.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class InputField final : public Selectable {
public:
    enum class ContentType {
        Standard = 0,      // anything
        IntegerNumber = 1, // digits with an optional leading minus
        DecimalNumber = 2, // the same with one decimal point
        Alphanumeric = 3,  // ASCII letters and digits
        Name = 4           // letters, single spaces and one apostrophe; each word capitalised
    };

    Handle<Text> textComponent; // shows the text
    int characterLimit = 0;     // in code points; 0: no limit
    ContentType contentType = ContentType::Standard;
    Handle<Text> placeholder; // shown while the text is empty
    EventList onValueChanged;
    EventList onEndEdit;
    Notifier<const std::string&> valueChanged; // code-level listeners, after the designer lists
    Notifier<const std::string&> endEdit;

    static void describe(TypeBuilder<InputField>& t);

    // --- lifecycle
    void onEnable() override { updateLabel(); }
    void onDisable() override;

    // --- bindable operations
    // Replaces the text, filtered and limited as if typed from an empty field; the caret goes
    // to the end.
    void setText(const std::string& utf8);
    // Typing: inserts at the caret what the limit and content type allow.
    void insertText(const std::string& utf8);
    // Deletes the code point before the caret.
    void backspace();
    // The player confirms the entry: the edit ends and the field loses focus.
    void submit();
    // Starts editing with the caret at the end; the field takes the World's typed text, and a
    // field that had it ends its edit.
    void activate();
    void deactivate();
    // The player's tap on the field: it starts editing.
    void click() override { activate(); }

    // --- editing state (not designer data)
    void setTextWithoutNotify(const std::string& utf8);
    int caretPosition() const { return caretPosition_; }
    void setCaretPosition(int position);
    bool focused() const { return focused_; }

    // --- queries
    const std::string& text() const { return text_; }
    // Length of the text in code points.
    int length() const;

private:
    std::size_t caretIn(const std::u32string& text) const;
    bool assign(const std::string& utf8);
    void changed();
    void endEditing();
    void updateLabel();

    std::string text_;
    int caretPosition_ = 0;
    bool focused_ = false;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::InputField::ContentType> {
    static std::string_view typeName() { return "InputField.ContentType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Standard"},
                                          {1, "IntegerNumber"},
                                          {2, "DecimalNumber"},
                                          {3, "Alphanumeric"},
                                          {4, "Name"}};
        return e;
    }
};
