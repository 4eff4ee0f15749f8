// The default game's camp picture and table touches in the window, in a portrait and a landscape
// window: the sky over the camp turns grey when the stores run low, a value fallen low lights
// the red warning mark on its meter (sent over the message bus), and the About screen opened
// from the settings lies over them with its link buttons. Pictures come from scripted runs at a
// fixed frame time.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

Picture play(const TempDir& dir, const std::string& name, const std::string& script,
             const std::string& window) {
    const std::string shot = dir.file(name + ".png");
    auto r = playUnderX("--software --prefs :memory: --window " + window + " --script '" +
                        dir.write(name + ".txt", script) + "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Picture(shot);
}

std::string withValues(int resources, int soldiers) {
    return "wait 20\ncall /Values/resources#ValueScript.setValue " + std::to_string(resources) +
           "\ncall /Values/soldiers#ValueScript.setValue " + std::to_string(soldiers) +
           "\nwait 30\n";
}

// The sky's hue: blue over red in the dawn sky, about even in the grey one.
int blueOverRed(SDL_Color c) {
    return c.b - c.r;
}

bool warningRed(SDL_Color c) {
    return std::abs(c.r - 0xC0) + std::abs(c.g - 0x50) + std::abs(c.b - 0x3A) < 30;
}

} // namespace

TEST(CampLifeScreen, TheSkyGreysWithLowStoresAndALowValueLightsItsMetersMark) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (const char* window : {"540x960", "960x540"}) {
        const std::string w = window;
        Picture calm = play(dir, "calm" + w, withValues(50, 50), w);
        Picture lean = play(dir, "lean" + w, withValues(10, 10), w);
        ASSERT_TRUE(calm.surface && lean.surface) << IMG_GetError();
        // Canvas units to pixels: the canvas keeps its 1920 units of height in either shape.
        const double u = calm.height() / 1920.0;
        const int cx = calm.width() / 2;
        // The sky between the two boards, above the tents: 20 units into the camp band.
        const int skyX = cx - static_cast<int>(20 * u), skyY = static_cast<int>(322 * u);
        EXPECT_GT(blueOverRed(calm.at(skyX, skyY)), 10)
            << window << ": a dawn sky, " << colourName(calm.at(skyX, skyY));
        EXPECT_LT(blueOverRed(lean.at(skyX, skyY)), 8)
            << window << ": a grey sky, " << colourName(lean.at(skyX, skyY));
        // The soldiers' mark: at the top right corner of their gauge, the first of four meters.
        const int markX = calm.width() / 8 + static_cast<int>(79 * u),
                  markY = static_cast<int>(85 * u);
        const int r = std::max(2, static_cast<int>(10 * u));
        int calmRed = 0, leanRed = 0;
        for (int y = markY - r; y <= markY + r; ++y)
            for (int x = markX - r; x <= markX + r; ++x) {
                calmRed += warningRed(calm.at(x, y));
                leanRed += warningRed(lean.at(x, y));
            }
        EXPECT_EQ(calmRed, 0) << window << ": no mark while the soldiers are safe";
        EXPECT_GT(leanRed, r * r) << window << ": the mark with 10 soldiers";
    }
}

TEST(CampLifeScreen, TheAboutScreenOpensFromTheSettingsOverTheTable) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (const char* window : {"540x960", "960x540"}) {
        const std::string w = window;
        const std::string settings = "wait 20\ncall /Canvas/SettingsButton#Button.click\nwait 5\n";
        Picture before = play(dir, "settings" + w, settings, w);
        Picture about =
            play(dir, "about" + w,
                 settings + "call /Canvas/SettingsScreen/Panel/About#Button.click\nwait 5\n", w);
        ASSERT_TRUE(before.surface && about.surface) << IMG_GetError();
        const double u = about.height() / 1920.0;
        const int cx = about.width() / 2;
        // The second link button's face (260 units under the middle, a row under its label) where
        // the settings show their panel's plain ground between the service buttons and Back.
        auto buttonFace = [](SDL_Color c) { return isColour(c, 0x3E, 0x46, 0x3B); };
        const int y = about.height() / 2 + static_cast<int>(292 * u);
        int onAbout = 0, onSettings = 0;
        for (int x = cx - static_cast<int>(280 * u); x < cx + static_cast<int>(280 * u); ++x) {
            onAbout += buttonFace(about.at(x, y));
            onSettings += buttonFace(before.at(x, y));
        }
        EXPECT_GT(onAbout, static_cast<int>(400 * u)) << window << ": the link button";
        EXPECT_LT(onSettings, onAbout / 4) << window << ": not on the settings alone";
    }
}

#endif
