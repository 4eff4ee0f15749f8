// Input field editing. The text is kept as UTF-8 and decoded to code points for each edit, so
// the caret, the limit and the content rules all count code points; malformed UTF-8 arriving
// from outside is replaced by U+FFFD rather than rejected.
#include "platform/ui/InputField.hpp"

#include <utf8cpp/utf8.h> // UTF-8 <-> code points

#include "platform/ui/CharacterValidator.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {
namespace {

std::u32string decode(const std::string& utf8) {
    return utf8::utf8to32(utf8::replace_invalid(utf8));
}

} // namespace

void InputField::describe(TypeBuilder<InputField>& t) {
    t.inherit<Selectable>("Selectable");
    t.field("textComponent", &InputField::textComponent)
        .field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("contentType", &InputField::contentType)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
    t.op("setText", &InputField::setText)
        .op("insertText", &InputField::insertText)
        .op("backspace", &InputField::backspace)
        .op("submit", &InputField::submit)
        .op("activate", &InputField::activate)
        .op("deactivate", &InputField::deactivate);
}

// --- lifecycle -----------------------------------------------------------------------------

// A field switched off stops being edited; nobody is told, as nothing was confirmed.
void InputField::onDisable() {
    Selectable::onDisable();
    focused_ = false;
}

// --- bindable operations -------------------------------------------------------------------

void InputField::setText(const std::string& utf8) {
    if (assign(utf8)) changed();
}

void InputField::setTextWithoutNotify(const std::string& utf8) {
    assign(utf8);
}

void InputField::insertText(const std::string& utf8) {
    if (!isInteractable()) return;
    std::u32string text = decode(text_);
    std::size_t caret = caretIn(text);
    bool inserted = false;
    for (char32_t ch : decode(utf8)) {
        if (characterLimit > 0 && text.size() >= static_cast<std::size_t>(characterLimit)) break;
        if (auto accepted = CharacterValidator::validate(contentType, text, caret, ch)) {
            text.insert(caret++, 1, *accepted);
            inserted = true;
        }
    }
    if (!inserted) return;
    text_ = utf8::utf32to8(text);
    caretPosition_ = static_cast<int>(caret);
    changed();
}

void InputField::backspace() {
    if (!isInteractable()) return;
    std::u32string text = decode(text_);
    std::size_t caret = caretIn(text);
    if (caret == 0) return;
    text.erase(--caret, 1);
    text_ = utf8::utf32to8(text);
    caretPosition_ = static_cast<int>(caret);
    changed();
}

void InputField::submit() {
    focused_ = false;
    endEditing();
}

void InputField::activate() {
    if (!isInteractable()) return;
    focused_ = true;
    caretPosition_ = length();
    if (World* w = world()) UiPointerRouter::of(*w).setFocus(this);
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    endEditing();
}

// --- editing state -------------------------------------------------------------------------

void InputField::setCaretPosition(int position) {
    caretPosition_ = position < 0 ? 0 : (position > length() ? length() : position);
}

int InputField::length() const {
    return static_cast<int>(decode(text_).size());
}

// --- internals -----------------------------------------------------------------------------

// The caret within `text`; designer data may have replaced the text under it.
std::size_t InputField::caretIn(const std::u32string& text) const {
    std::size_t caret = caretPosition_ > 0 ? static_cast<std::size_t>(caretPosition_) : 0;
    return caret < text.size() ? caret : text.size();
}

// Rebuilds the text as if typed into an empty field; true when it differs from before.
bool InputField::assign(const std::string& utf8) {
    std::u32string text;
    for (char32_t ch : decode(utf8)) {
        if (characterLimit > 0 && text.size() >= static_cast<std::size_t>(characterLimit)) break;
        if (auto accepted = CharacterValidator::validate(contentType, text, text.size(), ch))
            text.push_back(*accepted);
    }
    std::string next = utf8::utf32to8(text);
    bool differs = next != text_;
    text_ = std::move(next);
    caretPosition_ = static_cast<int>(text.size());
    updateLabel();
    return differs;
}

void InputField::changed() {
    updateLabel();
    onValueChanged.invoke(Argument::ofString(text_));
    valueChanged.notify(text_);
}

void InputField::endEditing() {
    onEndEdit.invoke(Argument::ofString(text_));
    endEdit.notify(text_);
}

void InputField::updateLabel() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

} // namespace holdout::platform
