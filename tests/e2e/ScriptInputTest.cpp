// Scripted typing and wheel steps reach the widgets as a player's would: a click focuses a name
// field, typed text and a Backspace edit it, wheel steps scroll a list; malformed lines are
// usage errors naming the line.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// A form of one scene: a name field in the middle, and a scrolling list below it whose content
// is twice as tall as its viewport.
std::string writeForm(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "form" / "scenes");
    dir.write("form/project.json", R"({"gameId": "holdout-form-test", "scenes": ["Form"], "firstScene": "Form"})");
    dir.write("form/scenes/Form.json", R"({"objects": [{"name": "Canvas",
      "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [800, 1600]}],
      "children": [
        {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Image"},
          {"type": "Text"}, {"type": "InputField", "textComponent": "/Canvas/Name#Text"}]},
        {"name": "List", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [400, 300]},
          {"type": "Image"}, {"type": "ScrollView", "content": "/Canvas/List/Rows#RectTransform", "horizontal": false,
           "scrollSensitivity": 50}],
         "children": [{"name": "Rows", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
           "pivot": [0.5, 1], "sizeDelta": [0, 600]}, {"type": "Image"}]}]}]}]})");
    return dir.file("form");
}

} // namespace

TEST(ScriptInput, TypedTextAndWheelStepsReachTheWidgets) {
    TempDir dir;
    std::string content = writeForm(dir);
    std::string script = dir.write("s.txt", R"(screen 800 1600
wait 1
pointer down 400 800
wait 1
pointer up 400 800
wait 1
type Ann Marie
wait 1
key press Backspace
wait 1
inspect /Canvas/Name#InputField
inspect /Canvas/List/Rows#RectTransform
pointer move 400 400
wheel 0 -2
wait 1
inspect /Canvas/List/Rows#RectTransform
)");
    auto r = runHoldout("run -q --content '" + content + "' --script '" + script + "' --transcript '" +
                        dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto inspections = ofType(readTranscript(dir.file("t.jsonl")), "inspect");
    ASSERT_EQ(inspections.size(), 3u);
    EXPECT_EQ(inspections[0]["component"]["fields"]["text"], "Ann Mari");
    float before = inspections[1]["component"]["fields"]["anchoredPosition"]["y"].get<float>();
    float after = inspections[2]["component"]["fields"]["anchoredPosition"]["y"].get<float>();
    EXPECT_NE(before, after) << "the wheel did not scroll the list";
}

TEST(ScriptInput, MalformedWheelAndTypeLinesAreUsageErrors) {
    TempDir dir;
    for (const char* line : {"wheel 1", "wheel up 2", "type"}) {
        auto r = runHoldout("run -q --script '" + dir.write("bad.txt", std::string("wait 1\n") + line + "\n") + "'");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.output.find("line 2:"), std::string::npos) << r.output;
    }
}
