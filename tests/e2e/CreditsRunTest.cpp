// The default game's credits, headless: the About screen's Credits button changes to the Credits
// scene, and a tap, the back key or the roll's end brings the game scene back with the reign as it
// was (values, day, the card on the table) and the music playing on; and the bite's picture sent
// over the message bus shows on the table while a bite is hidden, also after a trip to the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/Process.hpp"

using namespace holdout::test;
using holdout::platform::Json;

namespace {

const std::vector<std::string> reignValues{"soldiers", "followers", "elders", "resources", "days"};

const std::string openCredits = "call /Canvas/SettingsButton#Button.click\nwait 2\n"
                                "call /Canvas/SettingsScreen/Panel/About#Button.click\nwait 2\n"
                                "call /Canvas/AboutScreen/Panel/Credits#Button.click\nwait 3\n"
                                "inspect /Canvas\n";

std::string inspectValues() {
    std::string s;
    for (const std::string& v : reignValues) s += "inspect /Values/" + v + "#ValueScript\n";
    return s;
}

// The children of the nth inspected /Canvas: the table's in the game, the roll's in the credits.
bool showsChild(const std::vector<Json>& lines, int nth, const std::string& child) {
    const Json* canvas = inspected(lines, "/Canvas", nth);
    if (!canvas) return false;
    for (const Json& c : (*canvas)["children"])
        if (c == child) return true;
    return false;
}

} // namespace

TEST(CreditsRun, TheCreditsComeFromAboutAndGiveTheReignBackByTapBackKeyAndRollEnd) {
    TempDir dir;
    const std::string script =
        "wait 10\ncall /Deck#CardStack.leftSwipe\nwait 90\n" + inspectValues() + "mark credits\n" +
        // a tap anywhere on the roll
        openCredits + "wait 30\npointer down 270 480\nwait 1\npointer up 270 480\nwait 10\n"
        "inspect /Canvas\n" +
        // the back key
        openCredits + "key press Escape\nwait 10\ninspect /Canvas\n" +
        // the roll's end: 15 s of game time
        openCredits + "wait 600\ninspect /Canvas\nwait 360\ninspect /Canvas\n" + inspectValues();
    auto lines = runScript(dir, "credits", script, "--prefs '" + dir.file("s.sqlite") + "'");

    // 0, 2 and 4: in the credits; 1, 3 and 6: back at the table; 5: still rolling at 10 s.
    for (int nth : {0, 2, 4}) EXPECT_TRUE(showsChild(lines, nth, "Roll")) << "inspection " << nth;
    for (int nth : {1, 3, 6}) EXPECT_TRUE(showsChild(lines, nth, "Table")) << "inspection " << nth;
    EXPECT_TRUE(showsChild(lines, 5, "Roll")) << "the roll is not cut short";

    std::vector<std::string> loads;
    for (const Json& l : ofType(lines, "sceneLoad")) loads.push_back(l["scene"]);
    const std::vector<std::string> expected{"Credits", "Game", "Credits", "Game", "Credits", "Game"};
    ASSERT_GE(loads.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(loads.end() - 6, loads.end()), expected);

    for (std::size_t i = 0; i < reignValues.size(); ++i) {
        const std::string path = "/Values/" + reignValues[i] + "#ValueScript";
        const Json* before = inspected(lines, path, 0);
        const Json* after = inspected(lines, path, 1);
        ASSERT_TRUE(before && after) << path;
        EXPECT_EQ((*before)["component"]["fields"]["value"], (*after)["component"]["fields"]["value"])
            << reignValues[i] << " after three trips to the credits";
    }

    // After the mark: the card on the table comes back from the store each time, never a new
    // draw, and the music is neither started again nor stopped before the run ends.
    auto mark = std::find_if(lines.begin(), lines.end(), [](const Json& l) { return l["type"] == "mark"; });
    ASSERT_NE(mark, lines.end());
    std::vector<Json> after(mark + 1, lines.end());
    auto spawned = ofType(after, "cardSpawned");
    ASSERT_EQ(spawned.size(), 3u);
    for (const Json& s : spawned) EXPECT_EQ(s["reason"], "restore");
    const Json lastFrame = lines.back()["frame"];
    for (const Json& a : ofType(after, "audio")) {
        if (a["source"] == "/Music#AudioSource") {
            EXPECT_TRUE(a["action"] == "stop" && a["frame"] == lastFrame) << a.dump();
        }
    }
    bool musicPlayedBefore = false;
    for (const Json& a : ofType(std::vector<Json>(lines.begin(), mark), "audio"))
        if (a["source"] == "/Music#AudioSource" && a["action"] == "play") musicPlayedBefore = true;
    EXPECT_TRUE(musicPlayedBefore) << "the music started with the game";
}

TEST(CreditsRun, TheBitesPictureComesOverTheBusWhileABiteIsHidden) {
    TempDir dir;
    const std::string mark = "inspect /Canvas/BiteMark#CanvasGroup\ninspect /Canvas/BiteMark/Icon#Image\n";
    const std::string script = "wait 10\n" + mark +
                               "call /Values/hasBeenBitten#ValueScript.setValue 1\nwait 3\n" + mark +
                               openCredits + "key press Escape\nwait 10\n" + mark +
                               "call /Values/hasBeenBitten#ValueScript.setValue 0\nwait 3\n" + mark;
    auto lines = runScript(dir, "bite", script, "--prefs :memory:");
    auto alpha = [&](int nth) {
        const Json* g = inspected(lines, "/Canvas/BiteMark#CanvasGroup", nth);
        return g ? (*g)["component"]["fields"]["alpha"].get<float>() : -1.0f;
    };
    auto sprite = [&](int nth) {
        const Json* i = inspected(lines, "/Canvas/BiteMark/Icon#Image", nth);
        return i ? (*i)["component"]["fields"]["sprite"] : Json();
    };
    EXPECT_EQ(alpha(0), 0.0f) << "no bite, no mark";
    EXPECT_EQ(alpha(1), 1.0f);
    EXPECT_EQ(sprite(1), "art/cards/bite.png") << "the sender's picture";
    EXPECT_EQ(alpha(2), 1.0f) << "after the credits, the rebuilt table shows it again";
    EXPECT_EQ(sprite(2), "art/cards/bite.png");
    EXPECT_EQ(alpha(3), 0.0f) << "the bite dealt with";
}
