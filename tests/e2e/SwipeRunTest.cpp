// Scripted input end to end: `holdout run` feeds drags, pointer steps, fingers and key presses
// into the recogniser of a fixture scene, whose lists count on scoreCounters; the transcript shows the
// direction changes and the choices. Malformed input commands are usage errors with their line.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// Keeps transcript order and repeats, so comparing the result with a whole list checks the
// sequence and the number of events at once.
std::vector<std::string> directions(const std::vector<Json>& lines, const std::string& type) {
    std::vector<std::string> out;
    for (auto& l : ofType(lines, type)) out.push_back(l["direction"]);
    return out;
}

} // namespace

TEST(SwipeRun, ScriptedDragsPointerStepsAndKeysReachTheRecogniser) {
    TempDir dir;
    // Y grows upwards here: the pointer's move from 1000 to 1700 is 700 / 2000 = 0.35 of the
    // height and must come out as "up". The left choice takes two key presses, the first leaning
    // the card and the second choosing, so the two presses give a single release.
    std::string script = R"(screen 1000 2000
wait 1
# (0.25, 0.2) of the screen: a right choice by its length
drag 500 1000 750 1400 5
key press LeftArrow
wait 30
key press LeftArrow
pointer down 500 1000
wait 1
pointer move 500 1700
wait 1
pointer up 500 1700
wait 1
inspect /Counters/right#scoreCounter
inspect /Counters/left#scoreCounter
inspect /Counters/up#scoreCounter
inspect /Counters/previews#scoreCounter
)";
    auto r = runHoldout("run -q --content '" HOLDOUT_TEST_FIXTURES "/swipe' --script '" +
                        dir.write("s.txt", script) + "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_EQ(directions(lines, "swipeRelease"), (std::vector<std::string>{"right", "left", "up"}));
    // Each lean falls back to "none" once its choice is made, before the next one begins; a
    // missing "none" would mean a direction leaked into the following gesture.
    EXPECT_EQ(directions(lines, "swipeDirection"),
              (std::vector<std::string>{"right", "none", "left", "none", "up", "none"}));
    auto inspections = ofType(lines, "inspect");
    // Stops the test here if an inspect is missing, since the indexes below rely on all four, in
    // the script's order: right, left, up, previews.
    ASSERT_EQ(inspections.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(inspections[i]["component"]["fields"]["score"], 1) << inspections[i]["path"];
    // One preview for each of the three leans: of the six direction changes above, the three back
    // to "none" do not count.
    EXPECT_EQ(inspections[3]["component"]["fields"]["score"], 3);
    // The drag is 5 + 2 frames: its release is seen in frame 8.
    EXPECT_EQ(ofType(lines, "swipeRelease").at(0)["frame"], 8);
}

// Headless, a finger is the primary pointer: touches and swipes choose as the mouse does, in
// the same frames.
TEST(SwipeRun, FingersChooseAsThePointerDoes) {
    TempDir dir;
    // The same coordinates and waits as the pointer script, without the keys, so the expected
    // choices are the same less "left".
    std::string script = R"(screen 1000 2000
wait 1
swipe 500 1000 750 1400 5
wait 30
touch down 500 1000
wait 1
touch move 500 1700
wait 1
touch up 500 1700
wait 1
)";
    auto r = runHoldout("run -q --content '" HOLDOUT_TEST_FIXTURES "/swipe' --script '" +
                        dir.write("s.txt", script) + "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_EQ(directions(lines, "swipeRelease"), (std::vector<std::string>{"right", "up"}));
    // One frame of waiting and 5 + 2 of swiping give frame 8.
    EXPECT_EQ(ofType(lines, "swipeRelease").at(0)["frame"], 8) << "a swipe runs N + 2 frames as a drag";
}

TEST(SwipeRun, MalformedInputCommandsAreUsageErrors) {
    TempDir dir;
    struct Case {
        const char* line;
        const char* message;
    };
    // A message may be just the start of the full one, as it is searched for within the output.
    const Case cases[] = {
        {"drag 1 2 3 4", "line 1: expected 'drag X1 Y1 X2 Y2 N' with pixel coordinates and at least one frame"},
        {"drag 1 2 3 4 0", "line 1: expected 'drag X1 Y1 X2 Y2 N'"},
        {"pointer hover 1 2", "line 1: expected 'pointer down|move|up X Y' with pixel coordinates"},
        {"pointer down 1 two", "line 1: expected 'pointer down|move|up X Y'"},
        {"key tap Space", "line 1: expected 'key down|up|press NAME'"},
        {"screen 0 960", "line 1: expected 'screen W H' with a positive width and height in pixels"},
        {"touch tap 1 2", "line 1: expected 'touch down|move|up X Y' with pixel coordinates"},
        {"touch up 1", "line 1: expected 'touch down|move|up X Y'"},
        {"swipe 1 2 3 4 x", "line 1: expected 'swipe X1 Y1 X2 Y2 N' with pixel coordinates and at least one frame"},
    };
    for (const Case& c : cases) {
        auto r = runHoldout("run -q --content '" HOLDOUT_TEST_FIXTURES "/swipe' --script '" +
                            dir.write("bad.txt", std::string(c.line) + "\n") + "'");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.line << ": " << r.output;
    }
}
