// The default game's recruit and map screens in a real window (skipped without xvfb-run), in a
// portrait and a landscape window: after the fall, Next leader opens the recruits with a
// portrait in each survivor's slot and the veteran behind its coin cover; the back key closes
// them again; a click on a survivor's Lead starts the next reign with that survivor; the map
// button at the top right opens the valley's goals with the progress the store holds, and the
// back key closes the map. Checked by pixels at the places the screens put them.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

// The canvas keeps its whole 1080 x 1920 reference area in view, centred across.
struct Window {
    int w, h;
    float s() const { return std::min(w / 1080.0f, h / 1920.0f); }
    // Window pixels (y down) of a point given in reference units: x across the 1080-wide column,
    // y down from the top.
    int x(float rx) const { return static_cast<int>(w / 2.0f + (rx - 540.0f) * s()); }
    int y(float ry) const { return static_cast<int>(ry * s()); }
    // A click there, in the script's pointer units (y up from the bottom).
    std::string click(int px, int py) const {
        const std::string at = std::to_string(px) + " " + std::to_string(h - py);
        return "pointer down " + at + "\nwait 1\npointer up " + at + "\n";
    }
};

int countIn(const Picture& pic, int x0, int y0, int x1, int y1, bool (*match)(SDL_Color)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(pic.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(pic.width(), x1); ++x)
            if (match(pic.at(x, y))) ++n;
    return n;
}

bool isBackdrop(SDL_Color c) {
    return isColour(c, 0x15, 0x18, 0x15);
}
bool isPortraitSkin(SDL_Color c) {
    return c.r > 230 && c.g > 170 && c.g < 235 && c.b < 120;
}
bool isButtonFace(SDL_Color c) {
    return isColour(c, 0x4C, 0x55, 0x48);
}
bool isUnlockButton(SDL_Color c) {
    return isColour(c, 0x8A, 0x6A, 0x2A);
}
bool isProgress(SDL_Color c) {
    return isColour(c, 0x8F, 0xD1, 0x6A);
}
bool isCardPaper(SDL_Color c) {
    return c.r > 235 && c.g > 225 && c.b > 205;
}
bool isTentOrange(SDL_Color c) {
    return c.r > 230 && c.g > 120 && c.g < 170 && c.b < 60;
}

Picture shot(const TempDir& dir, const std::string& name, const Window& win,
             const std::string& script) {
    const std::string file = dir.file(name + ".png");
    auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(win.w) + "x" +
                        std::to_string(win.h) + " --script '" + dir.write(name + ".txt", script) +
                        "' --screenshot '" + file + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Picture(file);
}

// Slot k (0 to 2) of the recruits begins 300 + 480 k below the top and is 1000 x 450.
float slotTop(int k) {
    return 300.0f + 480.0f * static_cast<float>(k);
}

} // namespace

TEST(RecruitScreen, RecruitsOpenAfterTheFallLeadTheNextReignAndTheMapShowsItsGoals) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string fall = "wait 10\ncall /Values/soldiers#ValueScript.setValue -5\nwait 40\n"
                             "key press Return\nwait 10\n";
    for (Window win : {Window{540, 960}, Window{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << win.w << "x" << win.h);
        const std::string size = std::to_string(win.w);

        Picture recruits(shot(dir, "recruits-" + size, win, fall));
        // (The fall's achievement may still pop up over the top of it.)
        EXPECT_GT(countIn(recruits, win.x(0), win.y(40), win.x(1080), win.y(280), isBackdrop),
                  win.y(240) * (win.x(1080) - win.x(0)) / 3)
            << "the recruit screen covers the table";
        for (int k = 0; k < 2; ++k) // a portrait in each survivor's slot, left of the stats
            EXPECT_GT(countIn(recruits, win.x(70), win.y(slotTop(k) + 85), win.x(270),
                              win.y(slotTop(k) + 285), isPortraitSkin),
                      200 * win.s() * win.s() * 20)
                << "slot " << k + 1;
        EXPECT_GT(countIn(recruits, win.x(300), win.y(slotTop(2) + 240), win.x(780),
                          win.y(slotTop(2) + 340), isUnlockButton),
                  400 * win.s() * win.s() * 20)
            << "the veteran waits behind the coin cover";

        // The fallen camp's Next leader button (600 wide, 1730 to 1850 down) shows again beside
        // where the recruits' narrower Back button lies.
        auto nextButtonEdge = [&](const Picture& pic) {
            return countIn(pic, win.x(260), win.y(1760), win.x(350), win.y(1820), isButtonFace);
        };
        const int edgeArea = (win.x(350) - win.x(260)) * (win.y(1820) - win.y(1760));
        EXPECT_LT(nextButtonEdge(recruits), edgeArea / 10) << "the recruits cover the fallen camp";
        Picture closed(
            shot(dir, "recruits-back-" + size, win, fall + "key press Escape\nwait 6\n"));
        EXPECT_GT(nextButtonEdge(closed), edgeArea / 2) << "the back key left the recruits open";

        // Lead of the second slot: 200 x 90, its centre 170 across and 1155 down.
        Picture led(shot(dir, "led-" + size, win,
                         fall + win.click(win.x(170), win.y(slotTop(1) + 375)) + "wait 60\n"));
        EXPECT_GT(countIn(led, win.x(140), win.y(700), win.x(940), win.y(1100), isCardPaper),
                  (win.x(940) - win.x(140)) * win.y(400) / 2)
            << "the next reign's card lies on the table";

        // The map button: 130 x 130 at the top right, 30 in from the edge, under the meters.
        const int mapX = win.w - static_cast<int>(95 * win.s()), mapY = win.y(395);
        const std::string open = "wait 10\ncall /Values/map1021Progress#ValueScript.setValue 60\n"
                                 "wait 4\n" +
                                 win.click(mapX, mapY) + "wait 6\n";
        Picture map(shot(dir, "map-" + size, win, open));
        EXPECT_GT(countIn(map, win.x(350), win.y(190), win.x(730), win.y(570), isTentOrange),
                  100 * win.s())
            << "the camp picture";
        // Goal 1021 is the second row: its bar, 598 to 880 across, filled to 60%.
        const int rowMiddle = win.y(660 + 126 + 55);
        EXPECT_GT(countIn(map, win.x(600), rowMiddle - 3, win.x(760), rowMiddle + 3, isProgress),
                  (win.x(760) - win.x(600)) * 4)
            << "the goal's progress";
        EXPECT_EQ(countIn(map, win.x(790), rowMiddle - 3, win.x(875), rowMiddle + 3, isProgress), 0)
            << "filled past its 60%";
        const int firstRow = win.y(660 + 55);
        EXPECT_EQ(countIn(map, win.x(600), firstRow - 3, win.x(875), firstRow + 3, isProgress), 0)
            << "goal 1011 has no progress yet";

        Picture mapClosed(shot(dir, "map-back-" + size, win, open + "key press Escape\nwait 6\n"));
        EXPECT_GT(countIn(mapClosed, win.x(140), win.y(700), win.x(940), win.y(1100), isCardPaper),
                  (win.x(940) - win.x(140)) * win.y(400) / 2)
            << "the back key closed the map";
    }
}

#endif
