// The default game's settings: the sound switch and the two volume sliders are remembered over a
// restart and applied from the start (the music's source takes its slider's volume, the global
// volume the effects'), so is the reward clips' switch, the local service's sign-in and sign-out
// tell their outcome, and in the window the cog button under the trophy opens the screen, which
// the back key closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/Process.hpp"

using namespace holdout::test;
using holdout::platform::Json;

namespace {
// The camp's settings panel as a scene path. The tests append the path of a control below it, then
// # and a component, so renaming an object on the way breaks their scripts.
const char* panel = "/Canvas/SettingsScreen/Panel";

// Reads a number from the nth inspection of one path, counted from 0. A missing inspection gives
// -1, which no value expected below equals, so the comparison fails instead of a null pointer
// being followed.
float fieldOf(const std::vector<Json>& lines, const std::string& path, int nth, const std::string& field) {
    const Json* e = inspected(lines, path, nth);
    return e ? (*e)["component"]["fields"][field].get<float>() : -1.0f;
}
} // namespace

// One script plays both runs: what it sets before "restart" has to come back after it without
// being set again. The two sliders get different values, 0.25 and 0.5, so swapping them would
// show.
TEST(SettingsScreen, TheSwitchAndTheVolumesAreRememberedAndAppliedFromTheStart) {
    TempDir dir;
    const std::string p = panel;
    auto lines = runScript(dir, "settings",
                           "wait 10\ncall " + p + "/Music/Slider#Slider.setValue 0.25\n"
                           "call " + p + "/Effects/Slider#Slider.setValue 0.5\n"
                           "call " + p + "/Sound/Toggle#Toggle.setIsOn false\nwait 40\n"
                           "inspect /Settings#AudioVolume\nrestart\nwait 10\n"
                           "inspect /Settings/Music#saveSlider\ninspect /Music#AudioSource\n"
                           "inspect /Settings/Effects#saveSlider\ninspect /Settings#AudioVolume\n",
                           "--prefs :memory:");
    const Json* before = inspected(lines, "/Settings#AudioVolume", 0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ((*before)["component"]["fields"]["soundActivated"], false);
    // Indices count per path. This path is inspected only after the restart, so 0 is already the
    // second run, while /Settings#AudioVolume is inspected in both runs and needs 1 for the
    // second.
    EXPECT_FLOAT_EQ(fieldOf(lines, "/Settings/Music#saveSlider", 0, "m_sliderValue"), 0.25f);
    EXPECT_FLOAT_EQ(fieldOf(lines, "/Music#AudioSource", 0, "volume"), 0.25f) << "the music plays at its slider's volume";
    EXPECT_FLOAT_EQ(fieldOf(lines, "/Settings/Effects#saveSlider", 0, "m_sliderValue"), 0.5f);
    const Json* after = inspected(lines, "/Settings#AudioVolume", 1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ((*after)["component"]["fields"]["soundActivated"], false) << "the next run starts silent";
}

// The days are set to 12 before the soldiers drop to -5, because the fall that follows is what
// hands the score to the leaderboard. The settings are opened anew before each of the two service
// buttons.
TEST(SettingsScreen, TheLocalGameServiceKeepsEachFallsScoreAndShowsItsScreens) {
    TempDir dir;
    const std::string open = "call /Canvas/SettingsButton#Button.click\nwait 2\n";
    auto lines = runScript(dir, "service",
                           "wait 10\ncall /Values/daysCurrentPlayer#ValueScript.setValue 12\n"
                           "call /Values/soldiers#ValueScript.setValue -5\nwait 60\n" + open +
                           "call " + std::string(panel) + "/Leaderboard#Button.click\nwait 20\n"
                           "inspect /Canvas/ServiceScreen\nkey press Escape\nwait 4\n" + open +
                           "call " + std::string(panel) + "/ServiceAchievements#Button.click\nwait 20\n",
                           "--prefs :memory:");
    auto screens = ofType(lines, "gameServiceScreen");
    // The screens come in click order, leaderboard first. Both must exist before they are indexed
    // below.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0]["title"], "Longest reigns");
    EXPECT_NE(screens[0]["lines"].get<std::string>().find("1.  12"), std::string::npos)
        << "the fall's score reached the leaderboard: " << screens[0].dump();
    EXPECT_EQ(screens[1]["title"], "Service achievements");
    // Inspected between the leaderboard's click and the Escape, so this is the screen while it is
    // open.
    const Json* shown = inspected(lines, "/Canvas/ServiceScreen", 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["activeSelf"], true);
}

// The offer is inspected once in each run: right after the switch is turned off, before any fall,
// and again after the restart, once the soldiers at -5 have brought the camp down.
TEST(SettingsScreen, TheRewardClipsSwitchIsTheOffersAndShowsWhatWasStoredFromTheStart) {
    TempDir dir;
    const std::string toggle = std::string(panel) + "/Ads/Toggle#Toggle";
    const std::string offer = "/Canvas/Fallen/Next/Reward#PlayRewardedAd";
    auto lines = runScript(dir, "ads",
                           "wait 10\ninspect " + toggle + "\ncall " + toggle + ".setIsOn false\nwait 2\ninspect " +
                               offer + "\nrestart\nwait 10\ninspect " + toggle +
                               "\ncall /Values/soldiers#ValueScript.setValue -5\nwait 60\ninspect " + offer + "\n",
                           "--prefs :memory:");
    // A missing inspection yields a null Json, which equals neither true nor false, so it fails
    // both kinds of check below.
    auto field = [&](const std::string& path, int nth, const char* name) {
        const Json* e = inspected(lines, path, nth);
        return e ? (*e)["component"]["fields"][name] : Json();
    };
    EXPECT_EQ(field(toggle, 0, "isOn"), true) << "clips are on at the first start";
    EXPECT_EQ(field(offer, 0, "adsSaveEnabled"), false) << "the switch is the offer's own";
    EXPECT_EQ(field(toggle, 1, "isOn"), false) << "the next start shows the stored switch";
    EXPECT_EQ(field(offer, 1, "adsSaveEnabled"), false) << "the fallen camp's offer reads it off";
}

TEST(SettingsScreen, SignInAndOutOfTheLocalServiceTellTheirOutcomeOnTheStatusLine) {
    TempDir dir;
    const std::string account = std::string(panel) + "/Account/";
    const std::string status = account + "Status/Line#Text";
    // Run twice, with the default content and with a changed copy, so the differing outcome comes
    // from the service's setting alone.
    const std::string script = "wait 10\ncall /Canvas/SettingsButton#Button.click\nwait 2\ncall " + account +
                               "SignOut#Button.click\nwait 2\ninspect " + status +
                               "\ncall " + account + "SignIn#Button.click\nwait 10\ninspect " + status + "\n";
    auto text = [&](const std::vector<Json>& lines, int nth) {
        const Json* e = inspected(lines, status, nth);
        return e ? (*e)["component"]["fields"]["text"].get<std::string>() : std::string("<none>");
    };
    auto lines = runScript(dir, "signin", script, "--prefs :memory:");
    EXPECT_NE(text(lines, 0).find("Signing out.\n"), std::string::npos) << text(lines, 0);
    const std::string back = text(lines, 1);
    // The status line keeps its earlier messages: the sign-out's text still stands before the
    // sign-in's.
    EXPECT_NE(back.find("Signing out.\nAuthenticating...\nWelcome "), std::string::npos) << back;

    // A service set to refuse the sign-in: the status line says so.
    std::filesystem::path game = dir.path() / "game";
    // The change is made to a copy inside the temporary folder, leaving the default content as it
    // is.
    std::filesystem::copy(HOLDOUT_DEFAULT_CONTENT, game, std::filesystem::copy_options::recursive);
    std::string project = readAll(game / "project.json");
    // Replacing zero characters inserts the new member just before "gameId", and its trailing
    // comma keeps the JSON valid. The key must be present: if find returned npos, replace would
    // throw.
    project.replace(project.find("\"gameId\""), 0, "\"gameService\": {\"signInSucceeds\": false},\n  ");
    dir.write("game/project.json", project);
    auto refused = runScript(dir, "refused", script, "--prefs :memory: --content '" + game.string() + "'");
    EXPECT_NE(text(refused, 1).find("Authentication failed.\n"), std::string::npos) << text(refused, 1);
    EXPECT_EQ(text(refused, 1).find("Welcome"), std::string::npos);
}

#if HOLDOUT_HAVE_SDL
#include "../support/Desktop.hpp"

TEST(SettingsScreen, TheCogOpensTheScreenAndTheBackKeyClosesIt) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        // Pixels per canvas unit, set by the tighter side: 0.5 for 540x960, and 540 / 1920 =
        // 0.28125 for 960x540.
        const float s = std::min(w / 1080.0f, h / 1920.0f);
        // The cog: 84 units square, 14 from the left, 512 below the top.
        const int x = static_cast<int>(56 * s), y = h - static_cast<int>(554 * s);
        // Presses the cog's centre, 14 + 42 = 56 units from the left and 512 + 42 = 554 from the
        // top. Script pointers count y from the bottom, so the press lands at (28, 683) in the
        // 540x960 window and at (15, 385) in the other.
        const std::string open = "wait 30\npointer down " + std::to_string(x) + " " + std::to_string(y) +
                                 "\nwait 1\npointer up " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n";
        // The status check is an EXPECT because a fatal ASSERT cannot be used in a lambda that
        // returns a value.
        auto shoot = [&](const std::string& name, const std::string& script) {
            const std::string file = dir.file(name + ".png");
            RunResult r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" + std::to_string(h) +
                                     " --script '" + dir.write(name + ".txt", script) + "' --screenshot '" + file + "'");
            EXPECT_EQ(r.status, 0) << r.output;
            return Picture(file);
        };
        Picture opened = shoot("open" + std::to_string(w), open);
        // Repeats the opening steps in a fresh run, so the back key is what sets the two pictures
        // apart. The width in the names keeps one window's files from overwriting the other's.
        Picture closed = shoot("closed" + std::to_string(w), open + "key press Escape\nwait 6\n");
        ASSERT_TRUE(opened.surface && closed.surface);
        // The sound switch's green check at the right of the panel's first row, 550 above the middle.
        auto green = [](SDL_Color c) { return c.g > 180 && c.r < 170 && c.b < 130; };
        int checks = 0, after = 0;
        // Pictures count y from the top, unlike the script's pointer, so above the middle means
        // subtracting: (441, 205) in the 540x960 window, (576, 116) in the other.
        const int cx = w / 2 + static_cast<int>(342 * s), cy = h / 2 - static_cast<int>(550 * s);
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                checks += green(opened.at(cx + dx, cy + dy)) ? 1 : 0;
                after += green(closed.at(cx + dx, cy + dy)) ? 1 : 0;
            }
        // Of the 17 x 17 = 289 pixels sampled, more than 20 must be green. This also proves that
        // the box lies on the check, without which finding no green after closing would mean
        // nothing.
        EXPECT_GT(checks, 20) << "no sound switch on the settings screen";
        EXPECT_EQ(after, 0) << "the back key left the settings open";
    }
}
#endif
