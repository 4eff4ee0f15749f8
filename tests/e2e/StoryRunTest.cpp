// The default game's story state played headless: the leader's name under the card, naming the
// camp on its card (a typed placeholder kept as its characters), the name and the story kept
// over a restart, the log screen opened from its button and closed by the back key without
// quitting, the log screen scrolling over exactly its lines, and the fallen camp naming its
// leader and camp, or saying the camp was never named.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// The text an inspect line shows, by the inspected path.
std::string inspectedText(const std::vector<Json>& lines, const std::string& path, int nth = 0) {
    for (const auto& l : ofType(lines, "inspect"))
        if (l["path"] == path && nth-- == 0) return l["component"]["fields"]["text"];
    ADD_FAILURE() << "no inspect of " << path;
    return {};
}

} // namespace

TEST(StoryRun, TheCampIsNamedTheStoryKeptAndTheLeaderNamedAtTheFall) {
    TempDir dir;
    const std::string script =
        "wait 10\n"
        "inspect /Canvas/Leader/Name#Text\n"
        // The guard outnumbers the followers, whatever the seed's start values, so no camp rule
        // writes into the story before the naming.
        "call /Values/soldiers#ValueScript.setValue 60\ncall /Values/followers#ValueScript.setValue 40\n"
        // The first card, then the naming card: a tap on its sign, a name typed, a drag right.
        "key press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n"
        "pointer down 270 304\nwait 1\npointer up 270 304\nwait 1\n"
        "type {value=days}\nwait 2\n"
        // The card after it, dealt, is answered left after the restart.
        "deal card_crops\ndrag 270 700 480 690 10\nwait 45\n"
        "restart\nwait 10\n"
        "inspect /Canvas/Leader/Name#Text\n"
        "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n"
        // The story button at the bottom left, then the back key.
        "pointer down 80 36\nwait 1\npointer up 80 36\nwait 4\n"
        "inspect /Canvas/LogScreen/Scroll/Content/Lines#Text\n"
        "key press Escape\nwait 2\n"
        "inspect /Canvas/LogScreen\n"
        "mark still running\n"
        "call /Values/soldiers#ValueScript.setValue -5\nwait 30\n"
        "inspect /Canvas/Fallen/Leader#Text\n"
        "inspect /Canvas/Fallen/Origin/Country#Text\n"
        "inspect /Canvas/Fallen/Origin/Gender#Text\n"
        "inspect /Canvas/Fallen/Camp#Text\n";
    auto r = runHoldout("run -q --seed 1 --script '" + dir.write("story.txt", script) +
                        "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));

    // A leader from the lists, the same after the restart.
    const std::string leader = inspectedText(lines, "/Canvas/Leader/Name#Text");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(
        leader, parts,
        std::regex("(.+ .+), (Canada|Poland|Brazil|Nigeria|Japan|Italy|Norway|India)")))
        << leader;
    EXPECT_EQ(inspectedText(lines, "/Canvas/Leader/Name#Text", 1), leader);

    // The naming card came right after the first card, and only in the first run.
    auto spawned = ofType(lines, "cardSpawned");
    ASSERT_GE(spawned.size(), 2u);
    EXPECT_EQ(spawned[0]["card"], "card_name_camp");
    for (std::size_t i = 1; i < spawned.size(); ++i)
        EXPECT_NE(spawned[i]["card"], "card_name_camp");
    auto entries = ofType(lines, "dictionary");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["value"], "Holdout") << "the answer's default comes first";
    EXPECT_EQ(entries[1]["key"], "camp_name");
    EXPECT_EQ(entries[1]["value"], "{value=days}") << "then what was typed, as the card goes";

    // One new reign: its log cleared and begun; the restart continued it.
    EXPECT_EQ(ofType(lines, "gameLogClear").size(), 1u);
    auto logLines = ofType(lines, "gameLog");
    ASSERT_GE(logLines.size(), 2u);
    EXPECT_EQ(logLines[0]["text"], "log_new_leader");
    EXPECT_EQ(logLines[1]["text"], "log_camp_named");
    const std::string story = inspectedText(lines, "/Canvas/LogScreen/Scroll/Content/Lines#Text");
    EXPECT_EQ(
        story.rfind("A new leader stood at the gate. The survivors waited to see what kind. \n\n"
                    "We painted a name over the gate: {value=days}. \n\n",
                    0),
        0u)
        << story;

    bool closed = false;
    for (const auto& l : ofType(lines, "inspect"))
        if (l["path"] == "/Canvas/LogScreen") closed = !l["activeSelf"].get<bool>();
    EXPECT_TRUE(closed) << "the back key closes the log screen";
    EXPECT_EQ(ofType(lines, "mark").size(), 1u) << "and does not quit";

    EXPECT_EQ(inspectedText(lines, "/Canvas/Fallen/Leader#Text"), parts[1].str());
    EXPECT_EQ(inspectedText(lines, "/Canvas/Fallen/Origin/Country#Text"), parts[2].str());
    const std::string gender = inspectedText(lines, "/Canvas/Fallen/Origin/Gender#Text");
    EXPECT_TRUE(gender == "Man" || gender == "Woman") << gender;
    EXPECT_EQ(inspectedText(lines, "/Canvas/Fallen/Camp#Text"), "Leader of {value=days}");
}

// A reign that falls before the camp has a name says so on the fallen camp instead of "Leader of"
// with nothing after it; the next reign names the camp (the card's answer keeps "Holdout") and
// its fall shows the named line again.
TEST(StoryRun, AReignThatFallsBeforeTheNamingShowsACampWithoutAName) {
    TempDir dir;
    const std::string fall = "call /Values/soldiers#ValueScript.setValue -5\nwait 30\n";
    const std::string look = "inspect /Canvas/Fallen/Camp\ninspect /Canvas/Fallen/CampUnnamed\n";
    auto lines = runScript(dir, "unnamed",
                           "wait 4\n" + fall + look +
                               "inspect /Canvas/Fallen/CampUnnamed#Text\n"
                               "key press Return\nwait 10\nkey press Return\nwait 30\n"
                               // The reign's first card, then the naming card, both answered right.
                               "deal card_name_camp\ndrag 270 480 480 470 10\nwait 45\n"
                               "drag 270 480 480 470 10\nwait 45\n" +
                               fall + look + "inspect /Canvas/Fallen/Camp#Text\n",
                           "--seed 1");
    auto shown = [&](const std::string& path, int nth) {
        const Json* l = inspected(lines, path, nth);
        return l && (*l)["activeInHierarchy"].get<bool>();
    };
    EXPECT_FALSE(shown("/Canvas/Fallen/Camp", 0)) << "the empty line shows";
    EXPECT_TRUE(shown("/Canvas/Fallen/CampUnnamed", 0));
    EXPECT_EQ(inspectedText(lines, "/Canvas/Fallen/CampUnnamed#Text"),
              "Leader of a camp that never got its name");
    EXPECT_TRUE(shown("/Canvas/Fallen/Camp", 1)) << "the named camp's line is hidden";
    EXPECT_FALSE(shown("/Canvas/Fallen/CampUnnamed", 1));
    EXPECT_EQ(inspectedText(lines, "/Canvas/Fallen/Camp#Text"), "Leader of Holdout");
}

namespace {

// The fields of the RectTransform an inspect line shows.
Json inspectedRect(const std::vector<Json>& lines, const std::string& path, int nth = 0) {
    for (const auto& l : ofType(lines, "inspect"))
        if (l["path"] == path && nth-- == 0) return l["component"]["fields"];
    ADD_FAILURE() << "no inspect of " << path;
    return Json::object({{"sizeDelta", {{"y", 0}}}, {"anchoredPosition", {{"y", 0}}}});
}

} // namespace

// The log screen's content is as tall as its lines and padding: scrolled to the end, its
// bottom meets the bottom of the view, with nothing beyond.
TEST(StoryRun, TheLogScreenScrollsOverExactlyItsLines) {
    TempDir dir;
    std::string script = "wait 4\n";
    for (int i = 0; i < 20; ++i)
        script += "call /GameLog#AddGameLog.addGameLogText log_camp_named\n";
    const std::string content = "/Canvas/LogScreen/Scroll/Content";
    script += "wait 2\npointer down 80 36\nwait 1\npointer up 80 36\nwait 4\n";
    script += "inspect " + content + "/Lines#RectTransform\n";
    script += "inspect " + content + "#RectTransform\n";
    script += "call /Canvas/LogScreen/Scroll#ScrollView.setVerticalNormalizedPosition 0\nwait 2\n";
    script += "inspect " + content + "#RectTransform\n";
    auto r = runHoldout("run -q --script '" + dir.write("log.txt", script) + "' --transcript '" +
                        dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    // Lato at 40 units is 20 pixels on the 540 x 960 screen, its lines 24 pixels (48 units)
    // apart; each log line is followed by a blank one.
    const float text = inspectedRect(lines, content + "/Lines#RectTransform")["sizeDelta"]["y"];
    const float lineCount = text / 48;
    EXPECT_FLOAT_EQ(lineCount, std::round(lineCount)) << text;
    EXPECT_GE(lineCount, 42) << "the leader's line and twenty more, each with a blank one";
    EXPECT_LE(lineCount, 50);
    const float height = inspectedRect(lines, content + "#RectTransform")["sizeDelta"]["y"];
    EXPECT_FLOAT_EQ(height, text + 60) << "the text and the padding above and below it";
    // The view is the screen's 1920 units less 470.
    EXPECT_FLOAT_EQ(inspectedRect(lines, content + "#RectTransform", 1)["anchoredPosition"]["y"],
                    height - 1450);
}
