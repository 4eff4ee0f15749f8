// The default game's value-bound table in the window: the camp's skyline behind the card grows
// tents with the followers and puts guards on their posts with the soldiers; a meter whose value
// is near a limit pulses (its gauge swells past its resting size); the back key on the table
// opens the quit confirmation, Stay and a second back key close it and play goes on, Quit ends
// the game at once. Pictures come from scripted runs at a fixed frame time.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

struct Shot {
    Picture picture;
    int frames = 0; // frames the window ran
};

Shot play(const TempDir& dir, const std::string& name, const std::string& script,
          const std::string& window = "") {
    const std::string shot = dir.file(name + ".png");
    auto r = playUnderX("--software --prefs :memory: --stats " +
                        (window.empty() ? "" : "--window " + window + " ") + "--script '" +
                        dir.write(name + ".txt", script) + "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    Shot s{Picture(shot), 0};
    if (auto at = r.output.find("frames: "); at != std::string::npos)
        s.frames = std::stoi(r.output.substr(at + 8));
    return s;
}

template <class Match> int countIn(const Picture& p, int x0, int y0, int x1, int y1, Match match) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += match(p.at(x, y));
    return n;
}

bool tentCloth(SDL_Color c) {
    return isColour(c, 0xA3, 0x8E, 0x68) || isColour(c, 0x8C, 0x7A, 0x5B);
}
// The guards' ink exactly: the dusk behind the hills comes within a few steps of it.
bool guardFigure(SDL_Color c) {
    return std::abs(c.r - 0x1E) + std::abs(c.g - 0x22) + std::abs(c.b - 0x1D) <= 3;
}

// The widest run of columns in a box that hold any pixel unlike the meters' backdrop: the drawn
// width of a gauge's icon.
int drawnWidth(const Picture& p, int x0, int y0, int x1, int y1) {
    int first = x1, last = x0 - 1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            SDL_Color c = p.at(x, y);
            if (std::abs(c.r - 0x3E) + std::abs(c.g - 0x46) + std::abs(c.b - 0x3B) > 24) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    return last - first + 1;
}

std::string withValues(int followers, int soldiers, int settle) {
    return "wait 20\ncall /Values/followers#ValueScript.setValue " + std::to_string(followers) +
           "\ncall /Values/soldiers#ValueScript.setValue " + std::to_string(soldiers) + "\nwait " +
           std::to_string(settle) + "\n";
}

} // namespace

TEST(SceneComponentsScreen, TheCampSkylineFollowsFollowersAndSoldiers) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (const char* window : {"540x960", "960x540"}) {
        const std::string w = window;
        Shot poor = play(dir, "poor" + w, withValues(25, 10, 90), w);
        Shot rich = play(dir, "rich" + w, withValues(80, 90, 90), w);
        ASSERT_TRUE(poor.picture.surface && rich.picture.surface) << IMG_GetError();
        // Canvas units to pixels: the canvas keeps its 1920 units of height in either shape.
        const double u = rich.picture.height() / 1920.0;
        const int cx = rich.picture.width() / 2;
        // The skyline's band lies between the meters (300 units down) and the card's top edge.
        const int y0 = static_cast<int>(304 * u), y1 = static_cast<int>(450 * u);
        auto tentsIn = [&](const Picture& p) {
            return countIn(p, cx - static_cast<int>(540 * u), y0, cx + static_cast<int>(540 * u),
                           y1, tentCloth);
        };
        // The three posts stand 410 units left of the middle, and 470 and 405 right of it.
        auto guardsIn = [&](const Picture& p) {
            int n = 0;
            for (int post : {-410, 470, 405})
                n += countIn(p, cx + static_cast<int>((post - 20) * u), y0,
                             cx + static_cast<int>((post + 20) * u), y1, guardFigure);
            return n;
        };
        const int poorTents = tentsIn(poor.picture);
        const int richTents = tentsIn(rich.picture);
        EXPECT_GT(richTents, poorTents * 2) << window << ": more followers, more tents";
        EXPECT_GT(poorTents, 0) << window << ": a few tents even so";
        EXPECT_EQ(guardsIn(poor.picture), 0) << window << ": no guard with 10 soldiers";
        EXPECT_GT(guardsIn(rich.picture), 40) << window << ": guards with 90 soldiers";
    }
}

TEST(SceneComponentsScreen, AMeterNearALimitPulsesAndACalmOneDoesNot) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // The soldiers' gauge (first quarter of the meters): its icon's drawn width at rest, and the
    // widest of four pictures a quarter of the pulse period apart while the value is at 5.
    auto gaugeWidth = [](const Picture& p) { return drawnWidth(p, 0, 40, 135, 122); };
    Shot calm = play(dir, "calm", withValues(50, 50, 100));
    ASSERT_TRUE(calm.picture.surface) << IMG_GetError();
    const int rest = gaugeWidth(calm.picture);
    EXPECT_GT(rest, 40) << "no soldiers' icon";
    int widest = 0;
    for (int extra : {0, 13, 26, 39}) {
        Shot low = play(dir, "low" + std::to_string(extra), withValues(50, 5, 100 + extra));
        ASSERT_TRUE(low.picture.surface) << IMG_GetError();
        widest = std::max(widest, gaugeWidth(low.picture));
        EXPECT_EQ(drawnWidth(low.picture, 135, 40, 270, 122),
                  drawnWidth(calm.picture, 135, 40, 270, 122))
            << "the followers' gauge, at 50, stays calm";
    }
    EXPECT_GE(widest, rest + 5) << "the soldiers' gauge never swelled (rest " << rest << ")";
}

TEST(SceneComponentsScreen, TheBackKeyOnTheTableAsksBeforeQuitting) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    auto panel = [](SDL_Color c) { return isColour(c, 0x2B, 0x2F, 0x2A); };
    auto quitFace = [](SDL_Color c) { return isColour(c, 0x8C, 0x3B, 0x2F); };
    const std::string ask = "wait 30\nkey press Escape\nwait 10\n";
    // Stay at (185, 540) and Quit at (355, 540) from the top: script pointers count from the
    // bottom.
    const std::string stay = "pointer down 185 420\nwait 1\npointer up 185 420\nwait 10\n";
    const std::string quit = "pointer down 355 420\nwait 1\npointer up 355 420\nwait 30\n";
    for (const char* window : {"540x960", "960x540"}) {
        const std::string w = window;
        Shot asked = play(dir, "asked" + w, ask, w);
        ASSERT_TRUE(asked.picture.surface) << IMG_GetError();
        const int W = asked.picture.width(), H = asked.picture.height();
        EXPECT_GT(countIn(asked.picture, 0, 0, W, H, quitFace), 1500)
            << window << ": no Quit button";
        EXPECT_GE(asked.frames, 40) << window << ": the back key alone does not quit";
        Shot back = play(dir, "back" + w, ask + "key press Escape\nwait 10\n", w);
        EXPECT_LT(countIn(back.picture, 0, 0, W, H, quitFace), 200)
            << window << ": a second back key closes it";
        EXPECT_GT(back.frames, asked.frames) << window << ": and play goes on";
        // Return confirms: a script 31 frames longer than the question's ends before it.
        Shot returned = play(dir, "return" + w, ask + "key press Return\nwait 30\n", w);
        EXPECT_LE(returned.frames, asked.frames + 1) << window << ": Return confirms the quit";
    }
    Shot stayed = play(dir, "stay", ask + stay);
    // The confirmation's lower half (the first start's hint lies over the card's picture above it).
    EXPECT_EQ(countIn(stayed.picture, 60, 420, 480, 600, panel), 0)
        << "Stay closes the confirmation";
    Shot asked = play(dir, "asked", ask);
    EXPECT_GT(stayed.frames, asked.frames) << "and play goes on";
    Shot quitted = play(dir, "quit", ask + quit);
    EXPECT_LE(quitted.frames, asked.frames + 3) << "Quit ends the game at once";
}

#endif
