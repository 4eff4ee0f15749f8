// The default game's level and score screens: a fall turns the reign's score into experience and
// the fallen camp's bar fills level by level up to the level reached, which the leader row shows
// too; the score tables open from the fallen camp and from the history screen's header, show the
// fallen leader's entry and close with the back key.
#include <gtest/gtest.h>

#include <sstream>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

// 1500 days ruled score 1500 (a point a day); the cost table asks 400 for level 2, 900 for
// level 3 and 1300 for level 4, so the fall reaches level 3 with 200 of 1300 towards level 4.
const std::string fall = "wait 5\ncall /Values/daysCurrentPlayer#ValueScript.setValue 1500\n"
                         "call /Values/soldiers#ValueScript.setValue -5\n";
constexpr float remaining = 200.0f / 1300.0f;

// The script with "click X Y" in canvas units (X from the window's left, or negative from its
// right; Y down from the top) turned into pointer presses in the window's pixels.
std::string inPixels(const std::string& script, int w, int h) {
    const float s = std::min(w / 1080.0f, h / 1920.0f);
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        float ux = 0, uy = 0;
        if (std::sscanf(line.c_str(), "click %f %f", &ux, &uy) != 2) {
            out += line + "\n";
            continue;
        }
        const int x = static_cast<int>(ux < 0 ? w + ux * s : ux * s);
        const std::string at =
            std::to_string(x) + " " + std::to_string(static_cast<int>(h - uy * s));
        out += "pointer down " + at + "\nwait 1\npointer up " + at + "\n";
    }
    return out;
}

Picture shot(const TempDir& dir, const std::string& name, int w, int h, const std::string& script) {
    const std::string file = name + "-" + std::to_string(w);
    const std::string png = dir.file(file + ".png");
    auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" +
                        std::to_string(h) + " --script '" +
                        dir.write(file + ".txt", inPixels(script, w, h)) + "' --screenshot '" +
                        png + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Picture(png);
}

// What a box's x is measured from: the window's middle (the fallen camp), or its left or right
// edge (the score rows, anchored to the edges, which landscape moves apart).
enum class From { middle, left, right };

// The share of a box's pixels that match; the box in canvas units across (from `from`) and down
// from the window's top.
double share(const Picture& pic, int w, int h, From from, float x0, float y0, float x1, float y1,
             bool (*match)(SDL_Color)) {
    if (!pic.surface) return 0;
    const float s = std::min(w / 1080.0f, h / 1920.0f);
    const float origin = from == From::middle ? w / 2.0f
                         : from == From::left ? 0.0f
                                              : static_cast<float>(w);
    const int px0 = static_cast<int>(origin + x0 * s), px1 = static_cast<int>(origin + x1 * s);
    const int py0 = static_cast<int>(y0 * s), py1 = static_cast<int>(y1 * s);
    int n = 0;
    for (int y = py0; y < py1; ++y)
        for (int x = px0; x < px1; ++x)
            n += match(pic.at(x, y)) ? 1 : 0;
    return static_cast<double>(n) / ((px1 - px0) * (py1 - py0));
}

// The gold of the bar's fill and of the score screen's headings.
bool isGold(SDL_Color c) {
    return isColour(c, 0xC9, 0xA2, 0x4A);
}
bool isBarBack(SDL_Color c) {
    return isColour(c, 0x2A, 0x2F, 0x29);
}
bool isBackdrop(SDL_Color c) {
    return isColour(c, 0x15, 0x18, 0x15);
}
bool isInk(SDL_Color c) {
    return c.r > 150 && c.g > 150 && c.b > 130;
}

const std::string& field(const std::vector<holdout::platform::Json>& lines, const std::string& path,
                         int nth, const char* name, std::string& out) {
    const auto* line = inspected(lines, path, nth);
    out = line ? (*line)["component"]["fields"][name].dump() : std::string("(not inspected)");
    return out;
}

} // namespace

TEST(LevelScreen, TheBarFillsLevelByLevelAndTheLevelIsShown) {
    TempDir dir;
    // Headless: the bar part way through the first level, then at the second, then done.
    const std::string progress = "/Progress#DovelLevelUp";
    auto lines = runScript(
        dir, "fall",
        fall + "wait 60\ninspect " + progress + "\nwait 100\ninspect " + progress +
            "\nwait 300\ninspect " + progress +
            "\ninspect /Canvas/Fallen/Level/Number#Text\n"
            "inspect /Canvas/Leader/LevelNumber#Text\ninspect /Progress/LastScore#scoreCounter\n",
        "--prefs :memory:");
    std::string v;
    EXPECT_EQ(field(lines, progress, 0, "uiLevelNumber", v), "1");
    EXPECT_EQ(field(lines, progress, 1, "uiLevelNumber", v), "2")
        << "the bar shows the second level on its way";
    EXPECT_EQ(field(lines, progress, 2, "uiLevelNumber", v), "3");
    const auto* done = inspected(lines, progress, 2);
    ASSERT_NE(done, nullptr);
    EXPECT_NEAR((*done)["component"]["fields"]["fillingPercentage"].get<float>(), remaining, 1e-4);
    EXPECT_EQ((*done)["component"]["fields"]["stats"]["actualLevel"], 3);
    EXPECT_EQ(field(lines, "/Canvas/Fallen/Level/Number#Text", 0, "text", v), "\"3\"");
    EXPECT_EQ(field(lines, "/Canvas/Leader/LevelNumber#Text", 0, "text", v), "\"3\"");
    EXPECT_EQ(field(lines, "/Progress/LastScore#scoreCounter", 0, "score", v), "1500");

    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        Picture fallen = shot(dir, "fallen", w, h, fall + "wait 420\n");
        ASSERT_TRUE(fallen.surface) << IMG_GetError();
        // The bar: 720 units wide from 360 left of the middle, 1138 to 1166 down from the top.
        const float edge = -360 + 720 * remaining;
        EXPECT_GT(share(fallen, w, h, From::middle, -350, 1142, edge - 20, 1162, isGold), 0.8)
            << "no filled part of the bar";
        EXPECT_GT(share(fallen, w, h, From::middle, edge + 20, 1142, 350, 1162, isBarBack), 0.8)
            << "the bar is filled too far";
        EXPECT_GT(share(fallen, w, h, From::middle, -100, 1080, 100, 1130, isInk), 0.02)
            << "no level number above the bar";
    }
}

TEST(LevelScreen, TheScoreTablesOpenFromTheFallenCampAndTheHistoryAndCloseWithTheBackKey) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // The fallen camp's button at its top right; the table's "Next leader" (Return) opens the
    // recruits, where Return leads the first one into the next reign, whose history screen (the
    // table's button) has the same button in its header.
    const std::string fromFallen = fall + "wait 60\nclick -160 85\nwait 10\n";
    const std::string fromHistory = fall +
                                    "wait 60\nkey press Return\nwait 10\nkey press Return\nwait 30\n"
                                    "click -360 1870\nwait 10\n"
                                    "click -160 115\nwait 10\n";
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        for (const auto& [name, script] :
             {std::pair{"fallen", fromFallen}, std::pair{"history", fromHistory}}) {
            SCOPED_TRACE(name);
            Picture open = shot(dir, std::string("scores-") + name, w, h, script);
            Picture closed = shot(dir, std::string("scores-closed-") + name, w, h,
                                  script + "key press Escape\nwait 6\n");
            ASSERT_TRUE(open.surface && closed.surface) << IMG_GetError();
            // The screen's backdrop, the heading of the longest reigns, its first row with the
            // fallen leader's name and days.
            EXPECT_GT(share(open, w, h, From::middle, -500, 1700, 500, 1750, isBackdrop), 0.9)
                << "no score screen";
            EXPECT_GT(share(open, w, h, From::left, 80, 300, 540, 364, isGold), 0.01)
                << "no heading of the longest reigns";
            EXPECT_GT(share(open, w, h, From::left, 80, 380, 540, 440, isInk), 0.02)
                << "no leader in the first row";
            EXPECT_GT(share(open, w, h, From::right, -160, 380, -80, 440, isInk), 0.02)
                << "no days in the first row";
            EXPECT_LT(share(closed, w, h, From::left, 80, 300, 540, 364, isGold), 0.001)
                << "the back key left the screen open";
        }
    }
}
