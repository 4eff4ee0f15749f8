// The start menu in the window, portrait and landscape: `play --menu` opens it over the table,
// its Settings entry (tapped) opens the settings above it and the back key returns to it, the
// settings' reset asks first and the back key keeps everything, and the back key on the menu
// asks before quitting.
#include <gtest/gtest.h>

#if HOLDOUT_HAVE_SDL
#include <algorithm>
#include <string>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

TEST(MenuScreen, TheMenuOpensTheSettingsAboveItselfAndTheBackKeysAskBeforeQuittingOrResetting) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        const float s = std::min(w / 1080.0f, h / 1920.0f);
        auto shoot = [&](const std::string& name, const std::string& script) {
            const std::string file = dir.file(name + std::to_string(w) + ".png");
            RunResult r =
                playUnderX("--software --prefs :memory: --menu --window " + std::to_string(w) +
                           "x" + std::to_string(h) + " --script '" +
                           dir.write(name + ".txt", script) + "' --screenshot '" + file + "'");
            EXPECT_EQ(r.status, 0) << r.output;
            return Picture(file);
        };
        // Pixels of a colour in a 17 x 17 square at (x, y) from the top left.
        auto count = [](const Picture& p, int x, int y, auto colour) {
            int n = 0;
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx)
                    n += colour(p.at(x + dx, y + dy)) ? 1 : 0;
            return n;
        };
        // The first entry's olive green, 120 units above the middle; the sound switch's check.
        auto olive = [](SDL_Color c) {
            return c.g > 100 && c.g < 145 && c.r > 75 && c.r < 115 && c.b < 85;
        };
        auto check = [](SDL_Color c) { return c.g > 180 && c.r < 170 && c.b < 130; };
        const int playY = h / 2 - static_cast<int>(120 * s);
        const int checkX = w / 2 + static_cast<int>(342 * s),
                  checkY = h / 2 - static_cast<int>(550 * s);
        // The Settings entry, 460 units below the middle (pointer pixels count from the bottom).
        const std::string tap = "wait 20\npointer down " + std::to_string(w / 2) + " " +
                                std::to_string(h / 2 - static_cast<int>(460 * s)) +
                                "\nwait 1\npointer up " + std::to_string(w / 2) + " " +
                                std::to_string(h / 2 - static_cast<int>(460 * s)) + "\nwait 10\n";

        // The settings' Reset progress, 510 units below the middle, asks first.
        const std::string reset = tap + "pointer down " + std::to_string(w / 2) + " " +
                                  std::to_string(h / 2 - static_cast<int>(510 * s)) +
                                  "\nwait 1\npointer up " + std::to_string(w / 2) + " " +
                                  std::to_string(h / 2 - static_cast<int>(510 * s)) + "\nwait 10\n";
        auto red = [](SDL_Color c) { return c.r > 120 && c.g < 80 && c.b < 70; };
        const int eraseX = w / 2 + static_cast<int>(180 * s),
                  eraseY = h / 2 + static_cast<int>(160 * s);
        Picture confirm = shoot("confirm", reset);
        Picture kept = shoot("kept", reset + "key press Escape\nwait 6\n");
        ASSERT_TRUE(confirm.surface && kept.surface);
        EXPECT_GT(count(confirm, eraseX, eraseY, red), 120) << "Reset progress did not ask first";
        EXPECT_EQ(count(kept, eraseX, eraseY, red), 0) << "the back key left the confirmation open";
        EXPECT_GT(count(kept, checkX, checkY, check), 20)
            << "closing the confirmation closed the settings";

        Picture menu = shoot("menu", "wait 20\n");
        Picture settings = shoot("settings", tap);
        Picture back = shoot("back", tap + "key press Escape\nwait 6\n");
        Picture asks = shoot("asks", "wait 20\nkey press Escape\nwait 6\n");
        ASSERT_TRUE(menu.surface && settings.surface && back.surface && asks.surface);
        EXPECT_GT(count(menu, w / 2, playY, olive), 200) << "no first entry on the menu";
        EXPECT_GT(count(settings, checkX, checkY, check), 20)
            << "the Settings entry opened no settings";
        EXPECT_EQ(count(back, checkX, checkY, check), 0) << "the back key left the settings open";
        EXPECT_GT(count(back, w / 2, playY, olive), 200)
            << "the back key did not return to the menu";
        EXPECT_EQ(count(asks, w / 2, playY, olive), 0)
            << "the back key on the menu did not ask first";
    }
}
#endif
