// `holdout play --watch` under a virtual display, on a game made by `holdout new`: while the
// window runs, the test edits the shown card's template (its title names another term) and
// waits for the reload, then breaks the template's JSON and waits for the refusal. The last
// picture shows the edited card still there and the error across the top; a run of the same
// script on the unedited game is the picture to compare with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "../support/Process.hpp"
#if HOLDOUT_HAVE_SDL
#include "../support/Desktop.hpp"
#endif

namespace holdout::test {
namespace {

#if HOLDOUT_HAVE_SDL
void replaceIn(const std::string& file, const std::string& what, const std::string& with) {
    std::string text = readAll(file);
    auto at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what << " in " << file;
    text.replace(at, what.size(), with);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Runs `command`, handing each line of its output to `onLine` as it comes; the exit status.
int runReadingLines(const std::string& command, std::string& output,
                    const std::function<void(const std::string&)>& onLine) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p)) {
        output += buffer;
        onLine(buffer);
    }
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool reddish(SDL_Color c) {
    return c.r > 90 && c.g < 60 && c.b < 60;
}

TEST(WatchScreen, EditedCardIsShownAndBrokenContentIsRefusedWhileTheOldCardStays) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string game = dir.file("game");
    ASSERT_EQ(runHoldout("new '" + game + "'").status, 0);
    const std::string card = game + "/templates/card_storm.json";
    // Frames go on at the display's pace during 'wait change'; the last wait lets the rebuilt
    // card settle where the unedited one is in the picture to compare with.
    const std::string script =
        dir.write("watch.txt", "wait 30\nwait change\nwait 30\nwait change\nwait 150\n");
    const std::string base = dir.write("base.txt", "wait 210\n");
    const std::string common =
        " --software --prefs :memory: --content '" + game + "' --window 540x960";

    RunResult before =
        playUnderX("--script '" + base + "' --screenshot '" + dir.file("base.png") + "'" + common);
    ASSERT_EQ(before.status, 0) << before.output;

    std::string output;
    int stage = 0;
    const int status = runReadingLines(
        "xvfb-run -a -n " + std::to_string(300 + getpid() % 600) +
            " -s '-screen 0 1280x1024x24' '" + HOLDOUT_BINARY + "' play --watch --script '" +
            script + "' --screenshot '" + dir.file("watch.png") + "'" + common,
        output, [&](const std::string& line) {
            if (stage == 0 && line.find("Watching ") != std::string::npos) {
                replaceIn(card, R"("titleText": {"textContent": "storm_title"})",
                          R"("titleText": {"textContent": "storm_question"})");
                stage = 1;
            } else if (stage == 1 && line.find("Content reloaded") != std::string::npos) {
                replaceIn(card, R"("name": "card_storm",)", R"("name": "card_storm")");
                stage = 2;
            } else if (stage == 2 && line.find("Content not reloaded") != std::string::npos) {
                stage = 3;
            }
        });
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(stage, 3) << output;
    EXPECT_NE(output.find("card_storm.json"), std::string::npos) << "the error names the file\n"
                                                                 << output;

    Picture was(dir.file("base.png")), now(dir.file("watch.png"));
    ASSERT_EQ(was.width(), now.width());
    ASSERT_EQ(was.height(), now.height());
    const int w = now.width(), h = now.height();
    // The refusal across the top, as the unwritable-save notice is shown.
    EXPECT_TRUE(reddish(now.at(w / 2, 4))) << colourName(now.at(w / 2, 4));
    EXPECT_FALSE(reddish(was.at(w / 2, 4))) << colourName(was.at(w / 2, 4));
    // The card is still there, where it was ...
    EXPECT_EQ(colourName(now.at(w / 2, h / 2)), colourName(was.at(w / 2, h / 2)));
    // ... with its title's new text: the pictures differ in the card's upper part, below the
    // notice, and hardly anywhere else.
    auto differing = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color a = was.at(x, y), b = now.at(x, y);
                n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        return n;
    };
    const int upper = differing(h / 8, h / 2), lower = differing(h * 3 / 4, h);
    EXPECT_GT(upper, 400) << "the title's text changed";
    EXPECT_LT(lower, 50) << "the rest of the table is as it was";
}

#endif

TEST(WatchScreen, WaitChangeNeedsAWatchingWindow) {
    TempDir dir;
    RunResult r =
        runHoldout("run -q --script '" + dir.write("s.txt", "wait 2\nwait change\n") + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("script line 2: 'wait change' needs a window that watches its content"),
              std::string::npos)
        << r.output;
}

} // namespace
} // namespace holdout::test
