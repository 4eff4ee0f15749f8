// The default game played the whole way with one input alone, once by mouse, once by keyboard
// and once by touch: the first reign's hint finished by the first choice, a reign played to its
// fall, the fallen camp and the recruits, the story log, the history with the fallen leader, the
// settings' sound switch and music slider changed and remembered over a restart. Each path runs
// headless (checked by its transcript) and in the window under Xvfb (checked by its expectations
// and by its last picture: the settings as remembered, with the keyboard's focus ring on the
// switch after Tab).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

enum class Device { Mouse, Keyboard, Touch };

// The window of the runs: 540 x 960 points shows the 1080 x 1920 canvas at half size, so a
// widget's place in canvas units (x right, y up) halves into script pixels.
constexpr float unitsToPixels = 0.5f;

// After the first card, the captain is dealt before each answer: his left answer takes 20
// soldiers, so left answers alone end any reign's soldiers in well under this many choices,
// whatever else the deck holds.
constexpr int choicesScripted = 8;

std::string at(float ux, float uy) {
    return std::to_string(static_cast<int>(ux * unitsToPixels)) + " " +
           std::to_string(static_cast<int>(uy * unitsToPixels));
}

// A press and release on the widget whose middle lies at canvas units ux, uy.
std::string tap(Device device, float ux, float uy) {
    const std::string verb = device == Device::Touch ? "touch" : "pointer";
    return verb + " down " + at(ux, uy) + "\nwait 1\n" + verb + " up " + at(ux, uy) + "\nwait 12\n";
}

std::string chooseLeft(Device device) {
    if (device == Device::Keyboard) // the first press leans the card, the second answers
        return "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n";
    return std::string(device == Device::Touch ? "swipe" : "drag") +
           " 270 445 70 445 10\nwait 45\n";
}

// Opens a screen of the table: its button, or its shortcut key.
std::string open(Device device, const char* key, float ux, float uy) {
    return device == Device::Keyboard ? "key press " + std::string(key) + "\nwait 15\n"
                                      : tap(device, ux, uy);
}

// The back button of the story and history screens, or the back key; the keyboard reads down
// the list first.
std::string back(Device device) {
    return device == Device::Keyboard ? "key press DownArrow\nwait 2\nkey press Escape\nwait 10\n"
                                      : tap(device, 540, 105);
}

std::string path(Device device) {
    std::string s = "seed 7\nscreen 540 960\nwait 40\n";
    s += chooseLeft(device);
    s += "expect /Values/tutorialSteps#ValueScript.value >= 1\ninspect /Canvas/TutorialHint\n";
    for (int i = 1; i < choicesScripted; ++i)
        s += "deal card_captain\n" + chooseLeft(device);
    s += "expect gameOver\nwait 120\ninspect /Canvas/Fallen/Next\n";
    // The fallen camp goes on to the recruits, and the first of them leads the next reign.
    if (device == Device::Keyboard)
        s += "key press Return\nwait 30\ninspect /Canvas/Recruit\nkey press Tab\nwait 2\n"
             "key press Return\nwait 60\n";
    else
        s += tap(device, 540, 130) + "wait 20\ninspect /Canvas/Recruit\n" + tap(device, 170, 1245) +
             "wait 50\n";
    s += open(device, "L", 165, 72) + "inspect /Canvas/LogScreen\n" + back(device);
    s += open(device, "H", 720, 72) + "inspect /Canvas/HistoryScreen\n" + back(device);
    s += open(device, "S", 56, 1366) +
         "inspect /Canvas/SettingsScreen\ninspect /Settings/Music#saveSlider\n";
    if (device == Device::Keyboard)
        // The screen opened while the focus showed: the switch has it; then the music slider.
        s +=
            "key press Return\nwait 2\nkey press Tab\nwait 2\nkey press LeftArrow\nwait 2\n"
            "key press LeftArrow\nwait 2\nkey press LeftArrow\nwait 2\nkey press Escape\nwait 10\n";
    else
        s += tap(device, 882, 1510) + tap(device, 520, 1380) + tap(device, 540, 300);
    s += "inspect /Canvas/SettingsScreen\nwait 30\nrestart\nwait 30\n"
         "expect /Settings#AudioVolume.soundActivated == false\n"
         "inspect /Settings#AudioVolume\ninspect /Settings/Music#saveSlider\n";
    // The settings once more, for the picture; with the keyboard, Tab shows the focus.
    s += open(device, "S", 56, 1366);
    if (device == Device::Keyboard) s += "key press Tab\nwait 3\n";
    return s;
}

const char* name(Device device) {
    return device == Device::Mouse ? "mouse" : device == Device::Keyboard ? "keyboard" : "touch";
}

bool activeAt(const std::vector<Json>& lines, const std::string& object, int nth) {
    const Json* e = inspected(lines, object, nth);
    return e && (*e)["activeSelf"] == true;
}

float musicAt(const std::vector<Json>& lines, int nth) {
    const Json* e = inspected(lines, "/Settings/Music#saveSlider", nth);
    return e ? (*e)["component"]["fields"]["m_sliderValue"].get<float>() : -1.0f;
}

void checkTranscript(Device device) {
    SCOPED_TRACE(name(device));
    TempDir dir;
    auto r = runHoldout("run -q --screen 540x960 --script '" + dir.write("path.txt", path(device)) +
                        "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << "an expectation failed: " << r.output;
    auto lines = readTranscript(dir.file("t.jsonl"));
    EXPECT_FALSE(activeAt(lines, "/Canvas/TutorialHint", 0))
        << "the first choice ends the reign's hint";
    EXPECT_EQ(ofType(lines, "archive").size(), 1u) << "the fallen leader goes to the archive";
    EXPECT_TRUE(activeAt(lines, "/Canvas/Fallen/Next", 0));
    EXPECT_TRUE(activeAt(lines, "/Canvas/Recruit", 0));
    EXPECT_GE(ofType(lines, "newReign").size(), 2u) << "a recruit leads the next reign";
    EXPECT_TRUE(activeAt(lines, "/Canvas/LogScreen", 0));
    EXPECT_TRUE(activeAt(lines, "/Canvas/HistoryScreen", 0));
    EXPECT_TRUE(activeAt(lines, "/Canvas/SettingsScreen", 0));
    EXPECT_FALSE(activeAt(lines, "/Canvas/SettingsScreen", 1)) << "the settings closed";
    const float before = musicAt(lines, 0), after = musicAt(lines, 1);
    EXPECT_GE(before, 0.5f);
    EXPECT_GE(after, 0.0f);
    EXPECT_LT(after, before - 0.2f) << "the music's volume came down and was remembered";
    const Json* sound = inspected(lines, "/Settings#AudioVolume", 0);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ((*sound)["component"]["fields"]["soundActivated"], false);

    std::vector<std::string> focused;
    for (const Json& f : ofType(lines, "focus"))
        focused.push_back(f["path"]);
    auto has = [&](const char* p) {
        return std::find(focused.begin(), focused.end(), p) != focused.end();
    };
    if (device == Device::Keyboard) {
        EXPECT_TRUE(has("/Canvas/Recruit/Slot1/Choose"));
        EXPECT_TRUE(has("/Canvas/SettingsScreen/Panel/Sound/Toggle"));
        EXPECT_TRUE(has("/Canvas/SettingsScreen/Panel/Music/Slider"));
    } else {
        EXPECT_TRUE(focused.empty()) << "no focus without the keyboard: " << focused.front();
    }
}

} // namespace

TEST(InputPaths, MouseAloneFinishesTheHintPlaysAReignAndChangesTheSettings) {
    checkTranscript(Device::Mouse);
}
TEST(InputPaths, KeyboardAloneFinishesTheHintPlaysAReignAndChangesTheSettings) {
    checkTranscript(Device::Keyboard);
}
TEST(InputPaths, TouchAloneFinishesTheHintPlaysAReignAndChangesTheSettings) {
    checkTranscript(Device::Touch);
}

#if HOLDOUT_HAVE_SDL
#include "../support/Desktop.hpp"

namespace {

bool green(SDL_Color c) {
    return c.g > 180 && c.r < 170 && c.b < 130;
}
bool ringYellow(SDL_Color c) {
    return c.r > 230 && c.g > 190 && c.g < 235 && c.b < 110;
}

// Counts the pixels around x, y (picture coordinates, y down) that `is` holds for.
template <class Is> int around(const Picture& p, int x, int y, int radius, Is is) {
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            n += is(p.at(x + dx, y + dy)) ? 1 : 0;
    return n;
}

void checkWindow(Device device) {
    SCOPED_TRACE(name(device));
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string shot = dir.file("settings.png");
    RunResult r = playUnderX("--software --prefs :memory: --window 540x960 --script '" +
                             dir.write("path.txt", path(device)) + "' --screenshot '" + shot + "'");
    ASSERT_EQ(r.status, 0) << "an expectation failed in the window: " << r.output;
    Picture p(shot);
    ASSERT_TRUE(p.surface);
    // Picture coordinates of the settings panel (canvas units halved, y from the top).
    auto px = [](float ux) { return static_cast<int>(ux * unitsToPixels); };
    auto py = [](float uy) { return 960 - static_cast<int>(uy * unitsToPixels); };
    EXPECT_EQ(around(p, px(882), py(1510), 8, green), 0) << "the sound switch shows on again";
    // Three quarters along the tracks: the effects' full, the music's lowered.
    const int along = px(478 + 0.75f * 328);
    EXPECT_GT(around(p, along, py(1250), 2, green), 10) << "no effects slider where expected";
    EXPECT_EQ(around(p, along, py(1380), 2, green), 0) << "the music's volume was not remembered";
    // The ring lies 2 to 5 pixels outside the switch's left edge, at mid-height.
    const int ring = around(p, px(834) - 4, py(1510), 1, ringYellow);
    if (device == Device::Keyboard)
        EXPECT_GE(ring, 6) << "no focus ring on the switch after Tab";
    else
        EXPECT_EQ(ring, 0) << "a focus ring without the keyboard";
}

} // namespace

// Landscape scales the canvas to the window's height and centres the settings panel: the ring
// still frames the switch, drawn at the widget's scale.
TEST(InputPathsScreen, TheFocusRingFramesTheSwitchInLandscape) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string shot = dir.file("landscape.png");
    RunResult r =
        playUnderX("--software --prefs :memory: --window 960x540 --script '" +
                   dir.write("ring.txt", "wait 40\nkey press S\nwait 20\nkey press Tab\nwait 3\n") +
                   "' --screenshot '" + shot + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    Picture p(shot);
    ASSERT_TRUE(p.surface);
    const float s = 540.0f / 1920.0f;
    // The switch: 96 units square, its left edge 294 right of the middle, its middle 550 above.
    const int left = 480 + static_cast<int>(294 * s), middle = 270 - static_cast<int>(550 * s);
    EXPECT_GE(around(p, left - 4, middle, 1, ringYellow), 6) << "no ring left of the switch";
    EXPECT_GE(around(p, left + static_cast<int>(96 * s) + 3, middle, 1, ringYellow), 6)
        << "no ring right of the switch";
    EXPECT_EQ(around(p, left + static_cast<int>(48 * s), middle, 4, ringYellow), 0)
        << "the ring covers the switch itself";
}

TEST(InputPathsScreen, MouseAlonePlaysTheWholePathInTheWindow) {
    checkWindow(Device::Mouse);
}
TEST(InputPathsScreen, KeyboardAlonePlaysTheWholePathInTheWindow) {
    checkWindow(Device::Keyboard);
}
TEST(InputPathsScreen, TouchAlonePlaysTheWholePathInTheWindow) {
    checkWindow(Device::Touch);
}
#endif
