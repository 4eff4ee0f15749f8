// The default game's camp picture and table touches, headless: the sign and the ration board follow
// their values, the sky its conditions, the smoke the stores, the camp log's bus lights a meter's
// warning mark, the crow flies off when tapped and comes back, the debug key logs the state, and
// the About screen opens from the settings, closes with the back key and hands its links to the
// desktop's opener, the table's edge lights when the card crosses the choice line (tagged
// contacts), the intro clip is gone once it has played, and a wide window shows the supplies found
// beside the card.
#include <gtest/gtest.h>

#include <string>

#include "../support/Process.hpp"

using namespace holdout::test;
using holdout::platform::Json;

namespace {

// Fits inspections of a component, a path with "#Type" at its end. Plain object inspections carry
// their state, such as "activeSelf", at the top level and are read without this helper. The result
// refers into the transcript line, so the parsed lines must outlive it.
const Json& fieldsOf(const Json& inspectLine) {
    return inspectLine["component"]["fields"];
}

// A parameter of an inspected Animator by name (null when it was never set).
Json parameterOf(const Json& animator, const std::string& name) {
    for (const Json& p : fieldsOf(animator)["parameters"])
        if (p["name"] == name) return p["value"];
    // Null keeps "never set" apart from false and 0: an expectation such as "low is false" fails
    // on a parameter nobody has sent, so it also proves that the value arrived.
    return nullptr;
}

// Builds one script line with its newline, so calls can be chained with + between other commands.
// It adds no wait; the caller leaves the frames the table needs before it inspects.
std::string setValue(const std::string& value, int to) {
    return "call /Values/" + value + "#ValueScript.setValue " + std::to_string(to) + "\n";
}

} // namespace

// At 60 frames a second the 70-frame waits last about 1.17 seconds, longer than the one-second
// interval of the looks, so at least one look falls between setting a value and inspecting its
// effect. A wait under 60 frames could read the old text.
TEST(CampLifeRun, SignAndRationBoardFollowTheirValues) {
    TempDir dir;
    // The texts look once a second; the board's objects too.
    auto lines =
        runScript(dir, "sign",
                  "wait 10\n" + setValue("followers", 12) + setValue("rationWeek", 4) +
                      "wait 70\ninspect /Canvas/Camp/Sign/Name#Text\n"
                      "inspect /Canvas/Camp/Rations/In0\n"
                      "inspect /Canvas/Camp/Rations/In4\n" +
                      setValue("followers", 85) + "wait 70\ninspect /Canvas/Camp/Sign/Name#Text\n",
                  "--prefs :memory:");
    // The last argument picks among the inspections of one path in script order: 0 is the sign at
    // 12 followers, 1 the sign at 85. Paths inspected once go without it.
    const Json* few = inspected(lines, "/Canvas/Camp/Sign/Name#Text", 0);
    const Json* many = inspected(lines, "/Canvas/Camp/Sign/Name#Text", 1);
    const Json* fresh = inspected(lines, "/Canvas/Camp/Rations/In0");
    const Json* fourth = inspected(lines, "/Canvas/Camp/Rations/In4");
    // An inspection that is not in the transcript gives a null pointer. ASSERT ends the test here,
    // before the lines below dereference it.
    ASSERT_TRUE(few && many && fresh && fourth);
    EXPECT_EQ(fieldsOf(*few)["text"], "Outpost · 12 souls");
    EXPECT_EQ(fieldsOf(*many)["text"], "Town · 85 souls");
    EXPECT_FALSE((*fresh)["activeSelf"].get<bool>());
    EXPECT_TRUE((*fourth)["activeSelf"].get<bool>()) << "four days after the share-out";
}

// Two states in one run: stores at 10, then stores at 90 together with day 120. The stores are
// raised along with the days, so dusk is checked without the lean stores that gave the storm sky.
// The smoke's "cooking" is a level, 0 at 10 and 2 at 90, not a flag.
TEST(CampLifeRun, SkyAndSmokeFollowTheStoresAndTheDays) {
    TempDir dir;
    auto lines = runScript(
        dir, "sky",
        "wait 10\n" + setValue("resources", 10) +
            "wait 5\ninspect /Canvas/Camp/Sky#Image\ninspect /Canvas/Camp/Smoke#Animator\n" +
            setValue("resources", 90) + setValue("daysCurrentPlayer", 120) +
            "wait 5\ninspect /Canvas/Camp/Sky#Image\ninspect /Canvas/Camp/Smoke#Animator\n",
        "--prefs :memory:");
    const Json* leanSky = inspected(lines, "/Canvas/Camp/Sky#Image", 0);
    const Json* lateSky = inspected(lines, "/Canvas/Camp/Sky#Image", 1);
    const Json* leanSmoke = inspected(lines, "/Canvas/Camp/Smoke#Animator", 0);
    const Json* fullSmoke = inspected(lines, "/Canvas/Camp/Smoke#Animator", 1);
    ASSERT_TRUE(leanSky && lateSky && leanSmoke && fullSmoke);
    EXPECT_EQ(fieldsOf(*leanSky)["sprite"], "art/camp/sky_storm.png") << "lean stores: a grey sky";
    EXPECT_EQ(fieldsOf(*lateSky)["sprite"], "art/camp/sky_dusk.png") << "a long reign: dusk";
    EXPECT_EQ(parameterOf(*leanSmoke, "cooking"), 0);
    EXPECT_EQ(parameterOf(*fullSmoke, "cooking"), 2);
}

TEST(CampLifeRun, AValueFallingLowLightsItsMetersMarkOverTheBus) {
    TempDir dir;
    // The same gauge is inspected three times, before the drop, at 10 soldiers and after the
    // recovery to 60, which gives the indexes 0 to 2 below. The elders' gauge is inspected while
    // the soldiers are still low.
    const std::string gauge = "inspect /Canvas/Meters/Soldiers/Gauge#Animator\n";
    auto lines = runScript(dir, "bus",
                           "wait 10\n" + gauge + setValue("soldiers", 10) + "wait 3\n" + gauge +
                               "inspect /Canvas/Meters/Elders/Gauge#Animator\n" +
                               setValue("soldiers", 60) + "wait 3\n" + gauge,
                           "--prefs :memory:");
    const Json* calm = inspected(lines, "/Canvas/Meters/Soldiers/Gauge#Animator", 0);
    const Json* low = inspected(lines, "/Canvas/Meters/Soldiers/Gauge#Animator", 1);
    const Json* again = inspected(lines, "/Canvas/Meters/Soldiers/Gauge#Animator", 2);
    const Json* elders = inspected(lines, "/Canvas/Meters/Elders/Gauge#Animator");
    ASSERT_TRUE(calm && low && again && elders);
    EXPECT_EQ(parameterOf(*calm, "low"), false) << "the safe state is sent at the start";
    EXPECT_EQ(parameterOf(*low, "low"), true);
    EXPECT_EQ(parameterOf(*elders, "low"), false) << "only the meter the trigger names";
    EXPECT_EQ(parameterOf(*again, "low"), false) << "recovered: the mark goes out";
}

// Counted from the click, the looks come after about 2, 1102 and 1252 frames. The last two lie on
// either side of the 1200-frame absence, roughly 100 frames before its end and 50 after it, so a
// changed absence needs changed waits.
TEST(CampLifeRun, TheTappedCrowFliesOffAndComesBack) {
    TempDir dir;
    // 20 seconds away: 1200 frames at the runner's 60 a second.
    auto lines = runScript(dir, "crow",
                           "wait 10\ncall /Canvas/Camp/Crow#Button.click\nwait 2\n"
                           "inspect /Canvas/Camp/Crow\nwait 1100\ninspect /Canvas/Camp/Crow\n"
                           "wait 150\ninspect /Canvas/Camp/Crow\n",
                           "--prefs :memory:");
    const Json* gone = inspected(lines, "/Canvas/Camp/Crow", 0);
    const Json* stillGone = inspected(lines, "/Canvas/Camp/Crow", 1);
    const Json* back = inspected(lines, "/Canvas/Camp/Crow", 2);
    ASSERT_TRUE(gone && stillGone && back);
    EXPECT_FALSE((*gone)["activeSelf"].get<bool>());
    EXPECT_FALSE((*stillGone)["activeSelf"].get<bool>());
    EXPECT_TRUE((*back)["activeSelf"].get<bool>());
}

TEST(CampLifeRun, TheDebugKeyLogsTheTablesValues) {
    TempDir dir;
    auto lines =
        runScript(dir, "debug", "wait 10\n" + setValue("soldiers", 42) + "key press F9\nwait 1\n",
                  "--prefs :memory:");
    // Comparing find with 0 demands that the line begins with this text. The text stops before the
    // followers' number, so the test depends on the day and the soldiers it set, not on the
    // starting followers.
    bool found = false;
    for (const Json& l : ofType(lines, "log"))
        if (l.value("text", "").find("Debug key: day 0, soldiers 42, followers ") == 0)
            found = true;
    EXPECT_TRUE(found) << "the debug line with the values filled in";
}

TEST(CampLifeRun, AboutOpensFromTheSettingsClosesWithBackAndHandsItsLinkToTheOpener) {
    TempDir dir;
    // A stand-in for the desktop's opener on PATH records its arguments, one a line.
    const std::string args = dir.file("opener-args.txt");
    // The quoted "$@" keeps each argument whole, so an address split in two would show up as two
    // lines in the file.
    const std::string opener =
        dir.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + "'\n");
    // The file must be executable, or the search along PATH would pass over it and could reach the
    // desktop's real opener.
    ASSERT_EQ(runShell("chmod +x '" + opener + "'").status, 0);
    const std::string script =
        "wait 10\ncall /Canvas/SettingsButton#Button.click\nwait 2\n"
        "call /Canvas/SettingsScreen/Panel/About#Button.click\nwait 2\ninspect "
        "/Canvas/AboutScreen\n"
        "call /Canvas/AboutScreen/Panel/Icons#Button.click\nwait 2\n"
        "key press Escape\nwait 2\ninspect /Canvas/AboutScreen\ninspect /Canvas/SettingsScreen\n";
    auto r = runShell("PATH='" + dir.path().string() + "':\"$PATH\" '" + HOLDOUT_BINARY +
                      "' run -q --prefs :memory: --script '" + dir.write("about.txt", script) +
                      "' --transcript '" + dir.file("about.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto lines = readTranscript(dir.file("about.jsonl"));
    const Json* open = inspected(lines, "/Canvas/AboutScreen", 0);
    const Json* closed = inspected(lines, "/Canvas/AboutScreen", 1);
    const Json* settings = inspected(lines, "/Canvas/SettingsScreen");
    ASSERT_TRUE(open && closed && settings);
    EXPECT_TRUE((*open)["activeSelf"].get<bool>());
    EXPECT_FALSE((*closed)["activeSelf"].get<bool>()) << "the back key closes it";
    EXPECT_TRUE((*settings)["activeSelf"].get<bool>()) << "and leaves the settings open";
    // The opener may still be writing when the game has ended. This polls for up to 50 times 0.1
    // seconds, about 5 seconds, and stops as soon as the file has text; if none comes, the
    // comparison below fails on an empty string.
    for (int i = 0; i < 50 && readAll(args).empty(); ++i)
        runShell("sleep 0.1");
    EXPECT_EQ(readAll(args), "https://game-icons.net\n") << "the address as one argument";
}

TEST(CampLifeRun, TheTablesEdgeLightsWhenTheCardCrossesTheChoiceLine) {
    TempDir dir;
    const std::string glow = "inspect /Canvas/LeftEdge/Glow#CanvasGroup\n";
    // The runner's screen is 540 wide: 70 pixels is a lean short of the line, 180 beyond it.
    auto lines =
        runScript(dir, "edge",
                  "wait 30\npointer down 270 500\nwait 1\npointer move 230 500\nwait 2\n"
                  "pointer move 200 500\nwait 4\n" +
                      glow + "pointer move 150 500\nwait 2\npointer move 90 500\nwait 4\n" + glow +
                      "inspect /Canvas/RightEdge/Glow#CanvasGroup\nwait 60\n" + glow,
                  "--prefs :memory:");
    // The first look comes with the pointer at x 200, the second at x 90, and the third 60 frames
    // later. The pointer is never released, so the final zero shows the flash ending by itself
    // while the card is still held over the line.
    const Json* shortOfIt = inspected(lines, "/Canvas/LeftEdge/Glow#CanvasGroup", 0);
    const Json* crossed = inspected(lines, "/Canvas/LeftEdge/Glow#CanvasGroup", 1);
    const Json* faded = inspected(lines, "/Canvas/LeftEdge/Glow#CanvasGroup", 2);
    const Json* otherSide = inspected(lines, "/Canvas/RightEdge/Glow#CanvasGroup");
    ASSERT_TRUE(shortOfIt && crossed && faded && otherSide);
    EXPECT_EQ(fieldsOf(*shortOfIt)["alpha"], 0.0);
    EXPECT_GT(fieldsOf(*crossed)["alpha"].get<double>(), 0.1) << "the card entered the left zone";
    EXPECT_EQ(fieldsOf(*otherSide)["alpha"], 0.0);
    EXPECT_EQ(fieldsOf(*faded)["alpha"], 0.0) << "the flash fades";
}

TEST(CampLifeRun, TheIntroIsDestroyedOnceItHasPlayed) {
    TempDir dir;
    // The second inspection finds no object: the run stops there with its error.
    auto r =
        runHoldout("run -q --intro --prefs :memory: --script '" +
                   dir.write("intro.txt",
                             "wait 10\ninspect /Intro\nkey press Space\nwait 3\ninspect /Intro\n") +
                   "' --transcript '" + dir.file("intro.jsonl") + "'");
    // Failure is the expected result here: the fifth script line inspects an object that no longer
    // exists. Adding or removing a script line before it changes the number in the message.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("script line 5: no object at path '/Intro'"), std::string::npos)
        << r.output;
    // The transcript is still read after the failed run, since it holds the first inspection, made
    // before Space was pressed.
    auto lines = readTranscript(dir.file("intro.jsonl"));
    const Json* playing = inspected(lines, "/Intro");
    ASSERT_TRUE(playing) << "shown while it plays";
    EXPECT_TRUE((*playing)["activeSelf"].get<bool>());
}

// The screen goes from 540x960 to 960x540 and then 700x540. The last size is still wider than
// tall, about 1.3 to 1, so it shows that landscape alone is not enough, and that the position
// returns after having changed.
TEST(CampLifeRun, InAWideWindowTheSuppliesFoundShowBesideTheCard) {
    TempDir dir;
    const std::string at = "inspect /Canvas/NewItems#RectTransform\n";
    auto lines = runScript(dir, "wide",
                           "wait 5\n" + at + "screen 960 540\nwait 2\n" + at +
                               "screen 700 540\nwait 2\n" + at,
                           "--prefs :memory:");
    const Json* tall = inspected(lines, "/Canvas/NewItems#RectTransform", 0);
    const Json* wide = inspected(lines, "/Canvas/NewItems#RectTransform", 1);
    const Json* squarish = inspected(lines, "/Canvas/NewItems#RectTransform", 2);
    ASSERT_TRUE(tall && wide && squarish);
    auto x = [&](const Json* l) { return fieldsOf(*l)["anchoredPosition"]["x"].get<double>(); };
    EXPECT_EQ(x(tall), 0) << "under the card";
    // Canvas units, not pixels: with 1920 units to the screen's height, 1150 units are about 323
    // pixels on a screen 540 high.
    EXPECT_EQ(x(wide), 1150) << "beside the card";
    EXPECT_EQ(x(squarish), 0) << "too narrow for beside: under it again";
}

// The sinking itself is the animation set's track on the bool (the Animator's own tests).
TEST(CampLifeRun, AHeldButtonSinksAndComesUpOnRelease) {
    TempDir dir;
    // Pointer heights count up from the bottom edge, so y 38 is near the foot of the screen. The
    // first look falls between pointer down and pointer up, the second three frames after the
    // release.
    const std::string look = "inspect /Canvas/StoryButton#Animator\n";
    // The story button lies at the bottom left of the runner's 540x960 screen.
    auto lines = runScript(dir, "press",
                           "wait 10\npointer down 80 38\nwait 3\n" + look +
                               "pointer up 80 38\nwait 3\n" + look,
                           "--prefs :memory:");
    const Json* held = inspected(lines, "/Canvas/StoryButton#Animator", 0);
    const Json* let = inspected(lines, "/Canvas/StoryButton#Animator", 1);
    ASSERT_TRUE(held && let);
    EXPECT_EQ(parameterOf(*held, "ispressed"), true);
    EXPECT_EQ(parameterOf(*let, "ispressed"), false);
}
