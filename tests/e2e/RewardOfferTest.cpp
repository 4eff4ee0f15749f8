// The fallen camp's offer of the house clip: once the local rewarded-video service has a clip
// ready the button can be pressed; a clip watched to its end brings 10 coins for the next
// reign, a skipped one nothing; in the window the clip shows its picture and countdown over the
// fallen camp.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using namespace holdout::test;
using holdout::platform::Json;

namespace {
// Coins are set to 5 before the fall, so a reward shows as 15 and none as 5. The 300 frames after
// it give the service time to have a clip ready.
const std::string fall = "wait 10\ncall /Values/coins#ValueScript.setValue 5\n"
                         "call /Values/soldiers#ValueScript.setValue -5\nwait 300\n";
// Thirty frames are short enough that the clip is still on screen when the next command runs.
const std::string press = "call /Canvas/Fallen/Next/Reward#Button.click\nwait 30\n";

// Gives -1 when the nth inspection is absent, which matches neither expected amount, so the
// comparison fails instead of crashing.
float coins(const std::vector<Json>& lines, int nth) {
    const Json* e = inspected(lines, "/Values/coins#ValueScript", nth);
    return e ? (*e)["component"]["fields"]["value"].get<float>() : -1.0f;
}
} // namespace

TEST(RewardOffer, AWatchedClipBringsTenCoinsAndASkippedOneNothing) {
    TempDir dir;
    // The clip is inspected twice, 30 frames after the press and again 330 frames later, when it
    // has run out and closed.
    auto watched = runScript(dir, "watched",
                             fall + "inspect /Canvas/Fallen/Next/Reward#Button\n" + press +
                                 "inspect /Canvas/HouseClip\nwait 330\ninspect /Values/coins#ValueScript\n"
                                 "inspect /Canvas/HouseClip\n",
                             "--prefs :memory:");
    const Json* button = inspected(watched, "/Canvas/Fallen/Next/Reward#Button", 0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["component"]["fields"]["interactable"], true) << "a clip is ready after the fall";
    const Json* shown = inspected(watched, "/Canvas/HouseClip", 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["activeSelf"], true);
    // 5 + 10 = 15.
    EXPECT_FLOAT_EQ(coins(watched, 0), 15.0f);
    EXPECT_EQ((*inspected(watched, "/Canvas/HouseClip", 1))["activeSelf"], false);

    // After the skip the script still waits 330 frames, as long as the watched run does, so a
    // reward paid late would be noticed too.
    auto skipped = runScript(dir, "skipped",
                             fall + press + "call /Canvas/HouseClip/Skip#Button.click\nwait 330\n"
                                 "inspect /Values/coins#ValueScript\ninspect /Canvas/HouseClip\n",
                             "--prefs :memory:");
    EXPECT_FLOAT_EQ(coins(skipped, 0), 5.0f) << "a skipped clip brings nothing";
    // Index 0 here, since this script inspects the clip once, at its end.
    EXPECT_EQ((*inspected(skipped, "/Canvas/HouseClip", 0))["activeSelf"], false);
}

#if HOLDOUT_HAVE_SDL
#include "../support/Desktop.hpp"

TEST(RewardOffer, TheHouseClipShowsItsCountdownOverTheFallenCamp) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        const std::string file = dir.file("clip" + std::to_string(w) + ".png");
        // The script stops right after the press and its 30 frames, so the picture is taken with
        // the clip still showing.
        RunResult r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" + std::to_string(h) +
                                 " --script '" + dir.write("clip.txt", fall + press) + "' --screenshot '" + file + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        Picture pic(file);
        ASSERT_TRUE(pic.surface);
        // The countdown's gold digits, 280 units below the middle.
        const float s = std::min(w / 1080.0f, h / 1920.0f);
        // At 540x960 the scale is 0.5, so the box searched runs from 220 to 320 across and 595 to
        // 645 down; at 960x540 the scale is 0.28125 and the box shrinks to 56 by 28 pixels.
        int gold = 0;
        for (int y = h / 2 + static_cast<int>(230 * s); y < h / 2 + static_cast<int>(330 * s); ++y)
            for (int x = w / 2 - static_cast<int>(100 * s); x < w / 2 + static_cast<int>(100 * s); ++x) {
                SDL_Color c = pic.at(x, y);
                // A range of shades is accepted rather than one exact colour, so blended pixels at
                // the digits' edges can count as well.
                gold += (c.r > 190 && c.g > 140 && c.g < 190 && c.b < 100) ? 1 : 0;
            }
        EXPECT_GT(gold, 10) << "no countdown on the house clip";
    }
}
#endif
