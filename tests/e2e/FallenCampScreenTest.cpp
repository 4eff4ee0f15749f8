// The fallen camp's picture of the fall, in the window: a value fall and a story fall each show
// their own picture beside the leader's portrait (a blue shield when the last guard falls, a red
// drop for the hidden bite), and only their own, in portrait and landscape.
#include <gtest/gtest.h>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

bool red(SDL_Color c) { return c.r > 180 && c.g < 90 && c.b < 110; }
bool blue(SDL_Color c) { return c.b > 180 && c.r < 130; }

// The share of matching pixels in the picture's box: 120 canvas units square, its centre 215
// right of the window's middle and 675 above it (the canvas scales by the shorter fit).
double pictureShare(const Picture& pic, int w, int h, bool (*match)(SDL_Color)) {
    const float s = std::min(w / 1080.0f, h / 1920.0f);
    const int cx = static_cast<int>(w / 2.0f + 215 * s), cy = static_cast<int>(h / 2.0f - 675 * s);
    const int half = static_cast<int>(60 * s);
    int hits = 0, all = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            ++all;
            hits += match(pic.at(x, y));
        }
    return static_cast<double>(hits) / all;
}

} // namespace

TEST(FallenCampScreen, EachFallShowsItsOwnPicture) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* name;
        const char* fall;
        bool (*own)(SDL_Color);
        bool (*other)(SDL_Color);
    } cases[] = {
        {"guard", "call /Values/soldiers#ValueScript.addValue -200", blue, red},
        {"bite", "call /Values/hasBeenBitten#ValueScript.addValue 3", red, blue},
    };
    for (const Case& c : cases)
        for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h));
            TempDir dir;
            const std::string png = dir.file("fall.png");
            auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" +
                                std::to_string(h) + " --script '" +
                                dir.write("fall.txt", std::string("wait 30\n") + c.fall + "\nwait 120\n") +
                                "' --screenshot '" + png + "'");
            ASSERT_EQ(r.status, 0) << r.output;
            Picture pic(png);
            ASSERT_EQ(pic.width(), w);
            EXPECT_GT(pictureShare(pic, w, h, c.own), 0.15) << "the fall's own picture";
            EXPECT_LT(pictureShare(pic, w, h, c.other), 0.01) << "no other fall's picture";
        }
}
