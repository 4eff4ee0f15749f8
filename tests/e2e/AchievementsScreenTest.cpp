// The achievements of the default game in a real window under a virtual X server (skipped where
// xvfb-run is missing): the trophy button at the table's top-left corner, clear of the card; the
// screen it opens over the table in portrait and landscape, with each achievement's highest
// stage in its metal and the progress text, closed by the back key; and the popup of a stage
// reached, over the top of the table and gone again a few seconds later.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <string>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

int countInBox(const Picture& pic, int x0, int y0, int x1, int y1, bool (*match)(SDL_Color)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += match(pic.at(x, y)) ? 1 : 0;
    return n;
}

std::string shot(const TempDir& dir, const std::string& name, const std::string& script,
                 const std::string& window = "") {
    std::string png = dir.file(name + ".png");
    auto r = playUnderX("--prefs :memory: " + window + " --script '" +
                        dir.write(name + ".txt", script) + "' --screenshot '" + png + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return png;
}

bool buttonFace(SDL_Color c) {
    return isColour(c, 0x4C, 0x55, 0x48);
}
bool paper(SDL_Color c) {
    return isColour(c, 0xF4, 0xEB, 0xD9);
}
bool backdrop(SDL_Color c) {
    return isColour(c, 0x1B, 0x1E, 0x1A);
}
bool gold(SDL_Color c) {
    return isColour(c, 0xF2, 0xC9, 0x4C);
}
bool silver(SDL_Color c) {
    return isColour(c, 0xD5, 0xD9, 0xDE);
}
bool bronze(SDL_Color c) {
    return isColour(c, 0xC0, 0x81, 0x4A);
}
bool reachedRow(SDL_Color c) {
    return isColour(c, 0x3E, 0x46, 0x3B);
}

// Ten days in all reached twice over (silver), every task of the quest book (gold).
const std::string counters =
    "wait 30\n"
    "call /Achievements/ruleDays#addAchievement.set_AchievementCounter 50\n"
    "call /Achievements/placeholder25#addAchievement.set_AchievementCounter 12\n"
    "wait 200\n";

std::string tap(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "pointer down " + at + "\nwait 1\npointer up " + at + "\nwait 6\n";
}

} // namespace

TEST(AchievementsScreen, TheTrophyButtonOpensTheHighestStagesAndTheBackKeyClosesThem) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    struct Layout {
        const char* name;
        std::string window;
        int width, height;
        int x0, y0, x1, y1; // the trophy button's box, y downward
    } layouts[] = {{"portrait", "", 540, 960, 7, 208, 49, 250},
                   {"landscape", "--window 960x540", 960, 540, 4, 117, 28, 141}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const int buttonX = (l.x0 + l.x1) / 2, buttonY = (l.y0 + l.y1) / 2;
        const std::string open = counters + tap(buttonX, l.height - buttonY);
        Picture table(shot(dir, std::string(l.name) + "-table", counters, l.window));
        Picture screen(shot(dir, std::string(l.name) + "-screen", open, l.window));
        Picture closed(shot(dir, std::string(l.name) + "-closed",
                            open + "key press Escape\nwait 6\n", l.window));
        ASSERT_TRUE(table.surface && screen.surface && closed.surface) << IMG_GetError();
        ASSERT_EQ(table.width(), l.width);

        // The button below the meters at the left edge, and none of the card beside it (the
        // button's own icon has the colour of the card's paper).
        EXPECT_GT(countInBox(table, l.x0 + 2, l.y0 + 2, l.x1 - 2, l.y1 - 2, buttonFace),
                  (l.x1 - l.x0) * (l.y1 - l.y0) / 3)
            << "no trophy button";
        EXPECT_EQ(countInBox(table, l.x1 + 1, l.y0, l.x1 + 6, l.y1, paper), 0)
            << "the card lies against the trophy button";

        // The screen covers the table; the first row shows its silver stage, the second its gold
        // one, both on the background of a reached stage; the progress text is gold.
        EXPECT_GT(countInBox(screen, 0, l.height / 2, l.width / 20, l.height, backdrop),
                  l.height * l.width / 60)
            << "no achievements screen";
        EXPECT_EQ(countInBox(screen, 0, 0, l.width, l.height, paper) > l.width * l.height / 20,
                  false)
            << "the card shows through the screen";
        EXPECT_GT(countInBox(screen, 0, 0, l.width, l.height, silver), 100) << "no silver stage";
        EXPECT_GT(countInBox(screen, 0, 0, l.width, l.height, gold), 100)
            << "no gold stage or progress";
        EXPECT_GT(countInBox(screen, 0, 0, l.width, l.height, reachedRow), 2000)
            << "no reached rows";

        EXPECT_GT(countInBox(closed, 0, 0, l.width, l.height, paper), l.width * l.height / 20)
            << "the back key left the screen open";
        EXPECT_EQ(countInBox(closed, 0, 0, l.width, l.height, silver), 0)
            << "the back key left the screen open";
    }
}

TEST(AchievementsScreen, AStageReachedPopsUpOverTheTableAndGoesAgain) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string wedding =
        "wait 30\ncall /Achievements/marry#addAchievement.add_Achievement\n";
    Picture shown(shot(dir, "shown", wedding + "wait 40\n"));
    Picture gone(shot(dir, "gone", wedding + "wait 240\n"));
    ASSERT_TRUE(shown.surface && gone.surface) << IMG_GetError();
    // The bronze trophy of the first stage in the popup at the top of the table.
    EXPECT_GT(countInBox(shown, 20, 0, 200, 120, bronze), 300) << "no popup";
    EXPECT_EQ(countInBox(gone, 20, 0, 200, 120, bronze), 0) << "the popup stays";
    // The card stays in view under it.
    EXPECT_GT(countInBox(shown, 60, 250, 480, 800, paper), 50000) << "the popup hides the card";
}

#endif
