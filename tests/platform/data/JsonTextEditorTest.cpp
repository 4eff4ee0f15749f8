// In-place JSON edits: a replaced value changes only its own bytes, inserted members and
// elements follow the surrounding layout, comments and line ends survive, bad input is refused.
#include <gtest/gtest.h>

#include "platform/data/JsonTextEditor.hpp"

using holdout::platform::Json;
using holdout::platform::JsonTextEditor;
using Step = JsonTextEditor::Step;
using Kind = JsonTextEditor::Kind;

namespace {

const std::string card = R"(// a card
{
  "components": [
    {"type": "RectTransform"}, /* the frame */
    {
      "type": "EventScript", // texts follow
      "textFields": {
        "titleText": {
          "textContent": "old \u00e9 title" // keep me
        }
      }
    }
  ]
}
)";

// Elements count from 0, so this leads to the textFields of the EventScript, the second component.
const JsonTextEditor::Path fields{Step::member("components"), Step::element(1),
                                  Step::member("textFields")};

// The path is taken by value, so extending it leaves the shared one unchanged.
JsonTextEditor::Path under(JsonTextEditor::Path p, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        p.push_back(Step::member(k));
    return p;
}

} // namespace

TEST(JsonTextEditor, ReplacingAStringChangesOnlyItsLiteral) {
    JsonTextEditor editor;
    ASSERT_TRUE(editor.load(card));
    auto title = under(fields, {"titleText", "textContent"});
    EXPECT_EQ(editor.sourceAt(title), R"("old \u00e9 title")");
    std::string error;
    ASSERT_TRUE(editor.replaceValue(title, Json("Say \"no\"\n\tthen é"), &error)) << error;
    std::string expected = card;
    // 18 is the length of the old literal: 16 characters between two quotes, the escape counting
    // as 6. In the new literal quotes, line feed and tab are escaped, while é is written as
    // itself.
    expected.replace(expected.find(R"("old \u00e9 title")"), 18, R"("Say \"no\"\n\tthen é")");
    EXPECT_EQ(editor.text(), expected);
}

TEST(JsonTextEditor, InsertedMembersFollowTheLayoutOfTheirSiblings) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // In the first case the comma has to go right after the 1: behind "// one" it would be part of
    // the comment. The indent step comes from the text around, 4 spaces there and 2 in the next
    // case, and an object on one line stays on one line.
    const Case cases[] = {
        {"after the last member, its comment stays with it", "{\n    \"a\": 1 // one\n}\n",
         "{\n    \"a\": 1, // one\n    \"k\": {\n        \"textContent\": \"v\"\n    }\n}\n"},
        {"into an empty object", "{\n  \"a\": {}\n}",
         "{\n  \"a\": {\n    \"k\": {\n      \"textContent\": \"v\"\n    }\n  }\n}"},
        {"beside members on one line", "{\"a\": {\"b\": 1}}",
         "{\"a\": {\"b\": 1, \"k\": {\"textContent\":\"v\"}}}"},
        {"with Windows line ends", "{\r\n  \"a\": {\r\n    \"b\": 1\r\n  }\r\n}",
         "{\r\n  \"a\": {\r\n    \"b\": 1,\r\n    \"k\": {\r\n      \"textContent\": \"v\"\r\n    "
         "}\r\n  }\r\n}"},
    };
    for (const Case& k : cases) {
        JsonTextEditor editor;
        ASSERT_TRUE(editor.load(k.text)) << k.name;
        bool nested = editor.kindAt({Step::member("a")}) == Kind::object;
        // In the first case "a" is a number, so the member goes into the root, which is the empty
        // path; in the others it goes into "a".
        JsonTextEditor::Path at =
            nested ? JsonTextEditor::Path{Step::member("a")} : JsonTextEditor::Path{};
        std::string error;
        ASSERT_TRUE(editor.addMember(at, "k", Json{{"textContent", "v"}}, &error))
            << k.name << ": " << error;
        EXPECT_EQ(editor.text(), k.expected) << k.name;
    }
}

TEST(JsonTextEditor, AppendedElementsAndPathsThroughArrays) {
    JsonTextEditor editor;
    ASSERT_TRUE(editor.load(card));
    JsonTextEditor::Path components{Step::member("components")};
    ASSERT_TRUE(editor.appendElement(components, Json{{"type", "Text"}}));
    // The old last element gains a comma, and the new one takes the indent of its siblings.
    EXPECT_NE(editor.text().find("    },\n    {\n      \"type\": \"Text\"\n    }\n  ]"),
              std::string::npos)
        << editor.text();
    // Paths are looked up in the edited text without another load: index 2 now exists and 3 does
    // not, so exactly one element was added.
    EXPECT_EQ(editor.kindAt({Step::member("components"), Step::element(2)}), Kind::object);
    EXPECT_EQ(editor.kindAt({Step::member("components"), Step::element(3)}), Kind::missing);
    EXPECT_NE(editor.text().find("/* the frame */"), std::string::npos);
    EXPECT_NE(editor.text().find("// keep me"), std::string::npos);
}

TEST(JsonTextEditor, RefusesWhatItCannotEditFaithfully) {
    JsonTextEditor editor;
    std::string error;
    EXPECT_FALSE(editor.load("{\"a\": 1 /* open", &error));
    EXPECT_NE(error.find("missing closing '*/'"), std::string::npos) << error;
    // What the game's reader refuses, the editor refuses too; what it reads, the editor edits.
    EXPECT_FALSE(editor.load("{\"a\": \"x\x01y\"}", &error));
    // If the carriage return did not end the comment, the closing bracket would be swallowed and
    // the array left open.
    EXPECT_TRUE(editor.load("[1 // a comment ended by a carriage return\r]", &error)) << error;
    EXPECT_FALSE(editor.load("{\"a\": \"open}", &error));
    EXPECT_FALSE(editor.load("{\"a\": 1} 2", &error));

    // The same editor follows on from failed loads, so those must not stop a later good one.
    ASSERT_TRUE(editor.load(card));
    const std::string before = editor.text();
    // The card has no answerUp, and replaceValue does not create what is missing.
    EXPECT_FALSE(
        editor.replaceValue(under(fields, {"answerUp", "textContent"}), Json("x"), &error));
    EXPECT_FALSE(
        editor.addMember(under(fields, {"titleText", "textContent"}), "k", Json(1), &error))
        << "a string is no object";
    // The path is good here, but the byte 0xff never occurs in UTF-8, so the new value itself is
    // refused.
    EXPECT_FALSE(
        editor.replaceValue(under(fields, {"titleText", "textContent"}), Json("bad \xff"), &error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos);
    EXPECT_EQ(editor.text(), before);
}
