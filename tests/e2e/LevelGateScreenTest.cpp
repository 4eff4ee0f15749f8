// The player's level on the recruits in the window, portrait and landscape: after a fall that
// reached level 3 with 200 of the 1300 that level 4 costs, the bar beside the coins is gold up to
// its 15% and dark beyond, drawn over the recruits.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

bool isBarFill(SDL_Color c) { return isColour(c, 0xC9, 0xA2, 0x4A); }
bool isBarBack(SDL_Color c) { return isColour(c, 0x2A, 0x2F, 0x29); }

// Pixels matching in a box given in canvas units across from the window's middle and down from
// its top (the recruits' top row is anchored to the top middle).
int countIn(const Picture& pic, float scale, float x0, float y0, float x1, float y1,
            bool (*match)(SDL_Color)) {
    const int mid = pic.width() / 2;
    int n = 0;
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
        for (int x = mid + static_cast<int>(x0 * scale); x < mid + static_cast<int>(x1 * scale); ++x)
            n += match(pic.at(x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST(LevelGateScreen, TheRecruitsShowTheLevelBarFilledToTheExperienceKept) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string script = "wait 5\ncall /Values/daysCurrentPlayer#ValueScript.setValue 1500\n"
                               "call /Values/soldiers#ValueScript.setValue -5\nwait 40\n"
                               "key press Return\nwait 700\n";
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        const std::string png = dir.file("recruits-" + std::to_string(w) + ".png");
        auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" +
                            std::to_string(h) + " --script '" +
                            dir.write("recruits-" + std::to_string(w) + ".txt", script) +
                            "' --screenshot '" + png + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        Picture pic(png);
        const float s = std::min(w / 1080.0f, h / 1920.0f);
        // The bar: 200 x 10, from 230 to 430 right of the middle, 267 to 277 down; its fill ends
        // at 230 + 200 * 2 / 13, about 261. Its middle rows are sampled, clear of the edges.
        const int filled = countIn(pic, s, 232, 269, 258, 275, isBarFill);
        const int empty = countIn(pic, s, 266, 269, 428, 275, isBarBack);
        EXPECT_GT(filled, static_cast<int>(24 * 6 * s * s / 2)) << "the kept experience";
        EXPECT_GT(empty, static_cast<int>(146 * 6 * s * s / 2)) << "the rest of the level";
        EXPECT_EQ(countIn(pic, s, 266, 269, 428, 275, isBarFill), 0) << "filled past 15%";
    }
}
