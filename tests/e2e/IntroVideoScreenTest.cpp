// The default game's intro clip end to end. Headless (`holdout run --intro`): the clip's events
// come at the game times its container gives, the table takes no input while the clip is open
// and takes it again once the clip has played out, a tap or a key skipped it or the back key
// closed it, and it plays once per start of the program (not again for the next reign's scene
// or after a restart); a clip that cannot play is reported with the file and the fault and leaves
// the table after its three seconds; without --intro nothing of it runs. In a window under a
// virtual X server: a decoded picture of the clip (its background colour) fills the clip's place in
// portrait and landscape, and a tap or a key leaves the table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/Process.hpp"
#include "platform/media/VideoInfo.hpp"

#if HOLDOUT_HAVE_SDL
#include <SDL_image.h>

#include "../support/Desktop.hpp"
#endif

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string introFile = HOLDOUT_DEFAULT_CONTENT "/video/intro.mp4";
const std::string swipe = "drag 270 480 480 470 10\nwait 45\n";

std::vector<std::string> videoEvents(const std::vector<Json>& lines,
                                     std::vector<long>* frames = nullptr) {
    std::vector<std::string> out;
    for (const Json& e : ofType(lines, "video")) {
        out.push_back(e["event"].get<std::string>());
        if (frames) frames->push_back(e["frame"].get<long>());
    }
    return out;
}

// The frames of the swipes the card took.
std::vector<long> swipeFrames(const std::vector<Json>& lines) {
    std::vector<long> out;
    for (const Json& e : ofType(lines, "swipeRelease"))
        out.push_back(e["frame"].get<long>());
    return out;
}

} // namespace

TEST(IntroVideoRun, TheClipEndsOrIsSkippedAndThenTheTableTakesInput) {
    const holdout::platform::VideoInfo clip = holdout::platform::VideoInfo::ofFile(introFile);
    ASSERT_TRUE(clip.playable()) << clip.problem;
    // Frame n has played n/60 s of the clip; the end is the first frame at or past its length.
    const long endFrame = static_cast<long>(std::ceil(clip.durationSeconds * 60 - 1e-6));
    enum class Ends { playedOut, skipped, closed };
    struct Case {
        const char* what;
        std::string script;
        Ends ends;
    };
    // While the clip shows the card takes no key (a confirmed lean would be a choice).
    const std::string during =
        "wait 30\nkey press RightArrow\nwait 20\nkey press RightArrow\nwait 20\n";
    const Case cases[] = {
        {"played out", during + "wait " + std::to_string(endFrame) + "\n" + swipe, Ends::playedOut},
        {"tap", during + "pointer down 270 300\npointer up 270 300\nwait 2\n" + swipe,
         Ends::skipped},
        {"space", during + "key press Space\nwait 2\n" + swipe, Ends::skipped},
        {"swipe on the clip", during + swipe + swipe, Ends::skipped}, // the first one skips
        {"back key", during + "key press Escape\nwait 2\n" + swipe, Ends::closed},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<Json> lines = runScript(dir, c.what, c.script, "--intro");
        std::vector<long> frames;
        const std::vector<std::string> events = videoEvents(lines, &frames);
        if (c.ends == Ends::closed) {
            EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"})) << c.what;
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "end"})) << c.what;
        }
        ASSERT_FALSE(frames.empty()) << c.what;
        EXPECT_EQ(frames.front(), 1) << c.what;
        if (c.ends == Ends::playedOut) {
            EXPECT_EQ(frames.back(), endFrame) << c.what;
        } else if (c.ends == Ends::skipped) {
            EXPECT_LT(frames.back(), endFrame) << c.what;
        }
        std::vector<long> swipes = swipeFrames(lines);
        ASSERT_EQ(swipes.size(), 1u) << c.what << ": only the choice after the intro is taken";
        EXPECT_GT(swipes[0], frames.back()) << c.what;
    }
    // Once per start of the program: neither the next reign's scene load nor a restart plays it
    // again.
    std::vector<Json> again =
        runScript(dir, "again",
                  "wait 30\nkey press Escape\nwait 2\ncall "
                  "/GameState#GameStateManager.executeGameover\nwait 30\nrestart\nwait 30\n",
                  "--intro");
    EXPECT_EQ(videoEvents(again), (std::vector<std::string>{"prepared", "started"}));
    EXPECT_EQ(ofType(again, "sceneLoad").size(), 3u) << "the start, the next reign and the restart";
    // Scripts that do not ask for the intro play the table at once, as before.
    std::vector<Json> plain = runScript(dir, "plain", during + swipe);
    EXPECT_TRUE(videoEvents(plain).empty());
    EXPECT_EQ(swipeFrames(plain).size(), 2u) << "the keys' choice and the swipe";
}

TEST(IntroVideoRun, ABrokenClipIsReportedAndTheTableComesAfterItsDelay) {
    TempDir dir;
    const std::string content = dir.file("content");
    std::filesystem::copy(HOLDOUT_DEFAULT_CONTENT, content,
                          std::filesystem::copy_options::recursive);
    struct Case {
        const char* what;
        std::string bytes;
        std::string fault;
    };
    const std::string whole = readAll(introFile);
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2),
         "video/intro.mp4 is truncated: its 'mdat' box ends past the end of the file"},
        {"not a video", "a note, not a clip\n",
         "video/intro.mp4 is not an MP4 video (it does not begin with an 'ftyp' box)"},
    };
    for (const Case& c : cases) {
        dir.write("content/video/intro.mp4", c.bytes);
        // At 1 s the reason shows and the table waits; three seconds after the fault it plays.
        std::vector<Json> lines = runScript(dir, c.what, "wait 60\n" + swipe + "wait 150\n" + swipe,
                                            "--intro --content '" + content + "'");
        EXPECT_EQ(videoEvents(lines), std::vector<std::string>{"error"}) << c.what;
        int logged = 0;
        for (const Json& e : ofType(lines, "log"))
            if (e["level"] == "error" && e["text"] == "VideoPlayer error: " + c.fault) ++logged;
        EXPECT_EQ(logged, 1) << c.what;
        std::vector<long> swipes = swipeFrames(lines);
        ASSERT_EQ(swipes.size(), 1u) << c.what;
        EXPECT_GT(swipes[0], 180) << c.what;
    }
}

#if HOLDOUT_HAVE_SDL

namespace {

// The clip's background, as tools/make-intro.sh paints it (0x5a1a10), give or take the
// rounding of the video's colour conversion.
bool isIntroBackground(SDL_Color c) {
    return std::abs(c.r - 0x5a) < 12 && std::abs(c.g - 0x1a) < 12 && std::abs(c.b - 0x10) < 12;
}

int countIntroBackground(const Picture& pic) {
    int n = 0;
    for (int y = 0; y < pic.height(); y += 4)
        for (int x = 0; x < pic.width(); x += 4)
            n += isIntroBackground(pic.at(x, y));
    return n;
}

} // namespace

TEST(IntroVideoScreen, ShowsADecodedPictureInEveryWindowShapeAndATapOrKeyLeavesTheTable) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* what;
        int w, h;
        const char* skip; // script lines that leave the intro
    };
    const Case cases[] = {
        {"portrait", 540, 960, "pointer down 270 480\npointer up 270 480\n"},
        {"landscape", 960, 540, "key press Space\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        auto shot = [&](const std::string& name, const std::string& script,
                        const std::string& options) {
            std::string file = dir.file(std::string(c.what) + "-" + name + ".png");
            auto r = playUnderX("--software --prefs :memory: --window " + size + " " + options +
                                " --script '" +
                                dir.write(std::string(c.what) + "-" + name + ".txt", script) +
                                "' --screenshot '" + file + "'");
            EXPECT_EQ(r.status, 0) << r.output;
            EXPECT_EQ(r.output.find("VideoPlayer"), std::string::npos) << r.output;
            return file;
        };
        Picture intro(shot("intro", "wait 20\n", "--intro"));
        ASSERT_TRUE(intro.surface) << IMG_GetError();
        // The clip is portrait and fitted whole: it fills a portrait window and stands in the
        // middle of a landscape one, between black bars.
        const int clipWidth = std::min(c.w, c.h * 360 / 640);
        EXPECT_TRUE(isIntroBackground(intro.at(c.w / 2, 12)))
            << c.what << ": " << colourName(intro.at(c.w / 2, 12));
        EXPECT_TRUE(isIntroBackground(intro.at((c.w - clipWidth) / 2 + 8, c.h - 40))) << c.what;
        if (clipWidth < c.w) {
            EXPECT_TRUE(isColour(intro.at(10, c.h / 2), 0, 0, 0)) << c.what;
            EXPECT_TRUE(isColour(intro.at(c.w - 10, c.h / 2), 0, 0, 0)) << c.what;
        }
        EXPECT_GT(countIntroBackground(intro), clipWidth * c.h / 16 / 2)
            << c.what << ": half the clip is background";

        Picture table(shot("skipped", std::string("wait 20\n") + c.skip + "wait 30\n", "--intro"));
        ASSERT_TRUE(table.surface);
        EXPECT_EQ(countIntroBackground(table), 0) << c.what << ": the table shows after the skip";
        EXPECT_GT(table.distinctColours(8), 7) << c.what;
    }
}

#endif
