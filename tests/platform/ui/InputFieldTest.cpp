// InputField: the character limit counted in code points, content types applied to multi-byte
// UTF-8 as typed, caret editing over multi-byte characters, notifications, and the label and
// placeholder it drives.
#include "platform/ui/InputField.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.hpp"
#include "platform/ui/Text.hpp"

using namespace holdout::platform;
using ContentType = InputField::ContentType;

namespace {

class WidgetInputField : public holdout::test::UiScene {
protected:
    InputField* field() { return add<InputField>("Input"); }
};

} // namespace

TEST_F(WidgetInputField, LimitCountsCodePointsNotBytes) {
    auto* f = field();
    f->characterLimit = 5;
    std::vector<std::string> heard;
    f->valueChanged.subscribe([&](const std::string& t) { heard.push_back(t); });

    // Eleven code points are offered and the first five kept. The whole insert is heard as one
    // change, and the refused euro sign below adds no second one.
    f->insertText("h\xC3\xA9llo w\xC3\xB6rld"); // "héllo wörld"
    EXPECT_EQ(f->text(), "h\xC3\xA9llo");       // five code points, six bytes
    EXPECT_EQ(f->length(), 5);
    f->insertText("\xE2\x82\xAC"); // "€": no room left, nothing changes
    EXPECT_EQ(heard, (std::vector<std::string>{"h\xC3\xA9llo"}));

    // Replacing the text is cut by the same limit: eight two-byte letters become five, which is
    // ten bytes.
    f->setText("\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87"); // "иванович"
    EXPECT_EQ(f->text(), "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE");               // "ивано"
}

TEST_F(WidgetInputField, ContentTypesFilterAndShapeTypedText) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* want;
    };
    // In the Name rows a letter is upper case at the start and after a space, and lower case
    // elsewhere. In " 'a''b c" the leading space goes, the first apostrophe stays, both later ones
    // are dropped, and only the c after the space is raised.
    const Case cases[] = {
        {ContentType::Standard, "a-\xC3\xA9 1", "a-\xC3\xA9 1"},
        {ContentType::IntegerNumber, "-12-3a4\xD9\xA3", "-1234"}, // Arabic-Indic three refused
        {ContentType::DecimalNumber, "-3.1.4", "-3.14"},
        {ContentType::Alphanumeric, "ab-\xC3\xA9_9Z", "ab9Z"},
        {ContentType::Name, "JOHN  o'neil", "John O'neil"},
        {ContentType::Name, "\xC3\xA9lodie \xC3\x89MILE",
         "\xC3\x89lodie \xC3\x89mile"}, // Élodie Émile
        {ContentType::Name, "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
        {ContentType::Name, " 'a''b c", "'ab C"}, // no leading space, one apostrophe
    };
    for (const Case& c : cases) {
        // Each case asks for its own field, because the expected text assumes typing begins with
        // an empty one.
        auto* f = field();
        f->contentType = c.type;
        f->insertText(c.typed);
        EXPECT_EQ(f->text(), c.want)
            << "typed \"" << c.typed << "\" as " << static_cast<int>(c.type);
    }
}

TEST_F(WidgetInputField, NumbersRefuseAnythingInFrontOfTheMinus) {
    auto* f = field();
    f->contentType = ContentType::IntegerNumber;
    f->insertText("-5");
    f->setCaretPosition(0);
    // At caret 0 both characters are refused: the 7 would stand before the minus, and the text
    // already has a minus. At caret 1, behind the sign, a digit is accepted.
    f->insertText("7-");
    EXPECT_EQ(f->text(), "-5");
    f->setCaretPosition(1);
    f->insertText("2");
    EXPECT_EQ(f->text(), "-25");
}

TEST_F(WidgetInputField, CaretEditsWholeCodePoints) {
    auto* f = field();
    // The literal is split because a hex escape takes in all the hex digits that follow it, so a
    // "b" written directly after \xB1 would become part of the escape.
    f->insertText("a\xC3\xB1"
                  "b"); // "añb"
    // Positions count code points: 2 is behind the ñ, although that is three bytes into the
    // string.
    f->setCaretPosition(2);
    f->backspace(); // removes the two-byte ñ
    EXPECT_EQ(f->text(), "ab");
    EXPECT_EQ(f->caretPosition(), 1);
    f->insertText("\xE2\x82\xAC"); // "€" goes in at the caret
    EXPECT_EQ(f->text(), "a\xE2\x82\xAC"
                         "b");
    // A position past the end stops at the length, here three code points in five bytes.
    f->setCaretPosition(99);
    EXPECT_EQ(f->caretPosition(), 3);
    f->insertText("\xFF"); // malformed input becomes U+FFFD
    EXPECT_EQ(f->text(), "a\xE2\x82\xAC"
                         "b\xEF\xBF\xBD");
}

TEST_F(WidgetInputField, EditsNeedAnUsableFieldAndEditingEndsOnceOnSubmit) {
    auto* f = field();
    std::vector<std::string> ended;
    f->endEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    int designerEnds = 0;
    // The end of an edit is announced twice over, by a signal that carries the text and by an
    // event without arguments, and both must fire exactly once.
    f->onEndEdit.addListener([&] { ++designerEnds; });

    f->setInteractable(false);
    f->insertText("x");
    f->activate();
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(f->focused());

    f->setInteractable(true);
    f->activate();
    f->insertText("Kim");
    EXPECT_TRUE(f->focused());
    f->submit();
    f->deactivate(); // already ended: no second end
    EXPECT_FALSE(f->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kim"}));
    EXPECT_EQ(designerEnds, 1);
}

TEST_F(WidgetInputField, LabelShowsTheTextAndThePlaceholderOnlyWhileEmpty) {
    // The object is made by hand so that the label and placeholder can be its children.
    GameObject* go = world.createObject("Input");
    auto* f = go->addComponent<InputField>();
    auto* label = add<Text>("Text", go);
    auto* hint = add<Text>("Placeholder", go);
    f->textComponent = label;
    f->placeholder = hint;

    f->insertText("Ada");
    EXPECT_EQ(label->text, "Ada");
    EXPECT_FALSE(hint->enabled());
    // Three backspaces empty "Ada". No frame is stepped, so label and placeholder have to follow
    // each edit at once.
    for (int i = 0; i < 3; ++i)
        f->backspace();
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(hint->enabled());
}
