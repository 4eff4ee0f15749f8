// `holdout play` end to end in a real window under a virtual X server (skipped where xvfb-run
// is missing): a scripted run's screenshot shows the widget layout — canvas scaling, anchors,
// rotation inherited by children, sibling order, text — checked by pixels, not against
// a stored image; saves are committed when the window quits; the default game's supplies screen
// opens from the table with its rows laid out and closes on the back key; --stats ends a run with
// its report of frame times, start-up and memory (its form, never its figures); without a
// display the command says so in one line; and `holdout` itself loads no window library, the
// window being a program of its own that `holdout play` hands over to.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"
#include "../support/Unwritable.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// A game of one scene: a root canvas of 1080x1920 units over a blue backdrop, a green bar
// anchored over the left quarter of the bottom edge, a red square turned 45 degrees in the
// middle with a yellow child beside its centre (the child turns with it), a white title in the
// top band, and a magenta square that a later sibling, a cyan one, covers.
constexpr const char* sceneJson = R"({
  "objects": [{
    "name": "Canvas",
    "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}
    ],
    "children": [
      {"name": "Backdrop", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#0000FF"}]},
      {"name": "Bar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.25, 0], "pivot": [0.5, 0], "sizeDelta": [0, 400]},
        {"type": "Image", "color": "#00FF00"}]},
      {"name": "Tilted", "rotation": [0, 0, 45], "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "Image", "color": "#FF0000"}],
       "children": [
        {"name": "Dot", "components": [
          {"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [60, 60]},
          {"type": "Image", "color": "#FFFF00"}]}]},
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 300]},
        {"type": "Text", "text": "HOLDOUT", "fontSize": 120, "alignment": "UpperCenter", "color": "#FFFFFF"}]},
      {"name": "Under", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [0, -400], "sizeDelta": [200, 200]},
        {"type": "Image", "color": "#FF00FF"}]},
      {"name": "Over", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [0, -400], "sizeDelta": [200, 200]},
        {"type": "Image", "color": "#00FFFF"}]}
    ]
  }]
})";

std::string writeGame(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "game" / "scenes");
    dir.write("game/project.json",
              R"({"gameId": "holdout-window-test", "scenes": ["Screen"], "firstScene": "Screen"})");
    dir.write("game/scenes/Screen.json", sceneJson);
    return dir.file("game");
}

} // namespace

TEST(PlayCommand, ScreenshotShowsTheLaidOutWidgetsAtEveryWindowSize) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string content = writeGame(dir);
    std::string script = dir.write("script.txt", "wait 3\nquit\n");
    for (auto [w, h] : {std::pair{540, 960}, std::pair{360, 640}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        std::string shot = dir.file("shot-" + std::to_string(w) + ".png");
        auto r = playUnderX("--content '" + content + "' --prefs :memory: --window " + std::to_string(w) + "x" +
                            std::to_string(h) + " --script '" + script + "' --screenshot '" + shot + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        Picture pic(shot);
        ASSERT_TRUE(pic.surface) << IMG_GetError();
        ASSERT_EQ(pic.width(), w);
        ASSERT_EQ(pic.height(), h);
        // One canvas unit is w / 1080 pixels; the helpers take canvas units from the top left.
        float s = static_cast<float>(w) / 1080.0f;
        auto px = [&](float ux, float uy) {
            return pic.at(static_cast<int>(ux * s), static_cast<int>(uy * s));
        };
        auto expect = [&](const char* what, SDL_Color c, int r, int g, int b) {
            EXPECT_TRUE(isColour(c, r, g, b)) << what << ": " << colourName(c);
        };
        expect("backdrop", px(100, 1000), 0, 0, 255);
        expect("bar, inside its anchors", px(100, 1800), 0, 255, 0);
        expect("bar, beyond its anchors", px(400, 1800), 0, 0, 255);
        expect("bar top edge", px(100, 1480), 0, 0, 255);
        // The turned square is a diamond: its tip above the centre is red, its unturned corner is not.
        expect("diamond centre", px(540, 960), 255, 0, 0);
        expect("diamond tip", px(540, 960 - 260), 255, 0, 0);
        expect("outside the diamond", px(540 + 185, 960 - 185), 0, 0, 255);
        // The child sits 150 units along its parent's turned x axis: up and to the right.
        expect("turned child", px(540 + 106, 960 - 106), 255, 255, 0);
        expect("where the child would be unturned", px(540 + 150, 960), 255, 0, 0);
        expect("later sibling on top", px(980, 500), 0, 255, 255);
        // The title's white pixels lie in the top band, centred across the width.
        long sumX = 0, count = 0;
        int lowest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (SDL_Color c = pic.at(x, y); c.r > 200 && c.g > 200 && c.b > 200) sumX += x, ++count, lowest = y;
        ASSERT_GT(count, 50);
        EXPECT_NEAR(static_cast<float>(sumX) / static_cast<float>(count), w / 2.0f, w * 0.03f);
        EXPECT_LT(lowest, static_cast<int>(300 * s));
    }
}

TEST(PlayCommand, DefaultGameDrawsItsFirstCardAndCommitsSavesOnQuit) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string store = dir.file("prefs.sqlite");
    std::string shot = dir.file("shot.png");
    std::string script = dir.write("script.txt", "wait 5\ncall /Values/soldiers#ValueScript.setValue 42\nwait 2\nquit\n");
    auto r = playUnderX("--prefs '" + store + "' --script '" + script + "' --screenshot '" + shot + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    Picture pic(shot);
    ASSERT_TRUE(pic.surface) << IMG_GetError();
    EXPECT_EQ(pic.width(), 540);
    EXPECT_EQ(pic.height(), 960);
    EXPECT_GT(pic.distinctColours(3), 2) << "the window shows one flat colour";
    // The next start, headless over the same store, continues the reign with the saved value.
    auto next = runHoldout("run -q --prefs '" + store + "' --script '" +
                           dir.write("inspect.txt", "wait 2\ninspect /Values/soldiers#ValueScript\n") +
                           "' --transcript '" + dir.file("t.jsonl") + "'");
    ASSERT_EQ(next.status, 0) << next.output;
    auto inspections = ofType(readTranscript(dir.file("t.jsonl")), "inspect");
    ASSERT_EQ(inspections.size(), 1u);
    EXPECT_EQ(inspections[0]["component"]["fields"]["value"].get<float>(), 42.0f);
}

// A save that cannot be written: the window tells the player across its top while the game goes
// on, and the quit reports what was not saved, with a failing status.
TEST(PlayCommand, UnwritableSaveIsShownAcrossTheTopOfTheWindow) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string store = dir.file("prefs.sqlite");
    std::string cards = dir.write("cards.txt", "wait 4\nkey press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n");
    ASSERT_EQ(runHoldout("run -q --prefs '" + store + "' --script '" + cards + "'").status, 0);
    ReadOnlyFile readOnly(store);
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a file read-only here";
    std::string shot = dir.file("shot.png");
    auto r = playUnderX("--software --prefs '" + store + "' --script '" + cards + "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("Progress since the last save is lost"), std::string::npos) << r.output;
    Picture pic(shot);
    ASSERT_TRUE(pic.surface) << IMG_GetError();
    auto isStrip = [](SDL_Color c) { return c.r > 90 && c.r < 140 && c.g < 50 && c.b < 50; };
    int strip = 0;
    for (int x = 0; x < pic.width(); x += 4) strip += isStrip(pic.at(x, 4)) ? 1 : 0;
    EXPECT_GT(strip, pic.width() / 8) << "no notice strip at the top: " << colourName(pic.at(2, 4));
    int textPixels = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < pic.width(); ++x) textPixels += pic.at(x, y).r > 200 && pic.at(x, y).g > 200 ? 1 : 0;
    EXPECT_GT(textPixels, 100) << "the strip says nothing";
}

namespace {

// The card's paper colour, as the default game's card styles tint it (event, character, crisis,
// item).
bool isPaper(SDL_Color c) {
    return isColour(c, 0xF4, 0xEB, 0xD9) || isColour(c, 0xF6, 0xE7, 0xCF) || isColour(c, 0xF5, 0xD5, 0xCB) ||
           isColour(c, 0xE2, 0xEC, 0xD3);
}

// The first paper pixel of row `y` from the left, or -1.
int paperLeftEdge(const Picture& pic, int y) {
    for (int x = 0; x < pic.width(); ++x)
        if (isPaper(pic.at(x, y))) return x;
    return -1;
}

// Mean x of the paper pixels between rows 250 and 800 (the card, below the meters).
double paperCentre(const Picture& pic) {
    double sum = 0;
    int n = 0;
    for (int y = 250; y < 800; y += 2)
        for (int x = 0; x < pic.width(); x += 2)
            if (isPaper(pic.at(x, y))) sum += x, ++n;
    return n ? sum / n : -1;
}

int countInBox(const Picture& pic, int x0, int y0, int x1, int y1, bool (*match)(SDL_Color)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += match(pic.at(x, y)) ? 1 : 0;
    return n;
}

std::string shotOfDefaultGame(const TempDir& dir, const std::string& name, const std::string& script) {
    std::string shot = dir.file(name + ".png");
    auto r = playUnderX("--prefs :memory: --script '" + dir.write(name + ".txt", script) + "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return shot;
}

} // namespace

// The default game in the window: the card lies level on the table, follows a drag to the right
// and leans into it, and after the release flies out and the next card lies where it lay; the
// meters and the card's texts are drawn.
TEST(PlayCommand, DefaultGameCardFollowsTheDragLeansAndTheNextCardComes) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string settle = "wait 150\n"; // the question has typed itself out
    const std::string press = "pointer down 270 480\nwait 1\npointer move 350 476\nwait 1\npointer move 460 470\nwait 3\n";
    Picture rest(shotOfDefaultGame(dir, "rest", settle));
    Picture drag(shotOfDefaultGame(dir, "drag", settle + press));
    Picture next(shotOfDefaultGame(dir, "next", settle + press + "pointer up 460 470\nwait 120\n"));
    ASSERT_TRUE(rest.surface && drag.surface && next.surface) << IMG_GetError();

    // Level at rest: the left edge is straight; the card sits in the middle.
    int restTop = paperLeftEdge(rest, 300), restBottom = paperLeftEdge(rest, 700);
    ASSERT_GT(restTop, 0);
    EXPECT_NEAR(restTop, restBottom, 2);
    EXPECT_NEAR(paperCentre(rest), 270, 12);
    // Mid-drag: moved right, and turned clockwise (its top further right than its bottom).
    EXPECT_GT(paperCentre(drag), paperCentre(rest) + 80);
    EXPECT_GT(paperLeftEdge(drag, 300) - paperLeftEdge(drag, 700), 20) << "the card does not lean";
    // The next card lies level where the first lay, with another picture on it.
    EXPECT_NEAR(paperLeftEdge(next, 300), restTop, 2);
    EXPECT_NEAR(paperLeftEdge(next, 700), restBottom, 2);
    int differing = 0;
    for (int y = 330; y < 520; y += 2)
        for (int x = 180; x < 360; x += 2)
            differing += colourName(rest.at(x, y)) != colourName(next.at(x, y)) ? 1 : 0;
    EXPECT_GT(differing, 500) << "the same picture: no new card";

    // Texts: the card's dark ink above the picture (title) and below it (question); meters:
    // their light fill and dim backs in the top band.
    auto ink = [](SDL_Color c) { return c.r < 110 && c.g < 100 && c.b < 90 && c.r > c.b; };
    EXPECT_GT(countInBox(rest, 60, 120, 480, 170, ink), 150) << "no title";
    EXPECT_GT(countInBox(rest, 60, 560, 480, 700, ink), 300) << "no question";
    auto fill = [](SDL_Color c) { return isColour(c, 0xF4, 0xEB, 0xD9); };
    auto back = [](SDL_Color c) { return isColour(c, 0x4C, 0x55, 0x48); };
    EXPECT_GT(countInBox(rest, 0, 20, 540, 120, fill), 400) << "no meter fill";
    EXPECT_GT(countInBox(rest, 0, 20, 540, 120, back), 400) << "no meter backs";
}

// The default game's story state in the window: the leader's gender and name under the card and
// the story and supplies buttons beside the day, the naming card's sign with the typed name, the
// log screen over the table (and gone again after the back key), and the fallen camp naming its
// leader.
TEST(PlayCommand, DefaultGameShowsTheLeaderTheCampSignTheStoryAndTheFallenLeader) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string toTheSign = "wait 10\nkey press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n"
                                  "pointer down 270 304\nwait 1\npointer up 270 304\nwait 1\ntype Ashford\nwait 4\n";
    const std::string openStory = "drag 270 700 480 690 10\nwait 45\npointer down 80 36\nwait 1\npointer up 80 36\nwait 6\n";
    // After the popups of the starting kit, which pass over the leader's line.
    Picture table(shotOfDefaultGame(dir, "table", "wait 300\n"));
    Picture sign(shotOfDefaultGame(dir, "sign", toTheSign));
    Picture story(shotOfDefaultGame(dir, "story", toTheSign + openStory));
    Picture closed(shotOfDefaultGame(dir, "closed", toTheSign + openStory + "key press Escape\nwait 6\n"));
    Picture fallen(shotOfDefaultGame(dir, "fallen", "wait 10\ncall /Values/soldiers#ValueScript.setValue -5\nwait 40\n"));
    ASSERT_TRUE(table.surface && sign.surface && story.surface && closed.surface && fallen.surface) << IMG_GetError();

    auto leaderInk = [](SDL_Color c) { return isColour(c, 0xC9, 0xBF, 0xA8); };
    EXPECT_GT(countInBox(table, 55, 806, 85, 840, leaderInk), 30) << "no gender picture";
    EXPECT_GT(countInBox(table, 90, 806, 400, 840, leaderInk), 100) << "no leader name";
    auto buttonFace = [](SDL_Color c) { return isColour(c, 0x4C, 0x55, 0x48); };
    EXPECT_GT(countInBox(table, 20, 900, 145, 948, buttonFace), 1500) << "no story button";
    EXPECT_GT(countInBox(table, 395, 900, 520, 948, buttonFace), 1500) << "no supplies button";

    auto board = [](SDL_Color c) { return isColour(c, 0xE2, 0xD3, 0xB3); };
    auto ink = [](SDL_Color c) { return c.r < 110 && c.g < 100 && c.b < 90 && c.r > c.b; };
    EXPECT_GT(countInBox(sign, 110, 625, 430, 685, board), 5000) << "no sign on the naming card";
    EXPECT_GT(countInBox(sign, 180, 635, 360, 672, ink), 150) << "the typed name is not on the sign";

    auto backdrop = [](SDL_Color c) { return isColour(c, 0x15, 0x18, 0x15); };
    auto panel = [](SDL_Color c) { return isColour(c, 0x20, 0x24, 0x1F); };
    auto light = [](SDL_Color c) { return c.r > 190 && c.g > 180 && c.b > 160; };
    EXPECT_GT(countInBox(story, 0, 300, 25, 800, backdrop), 10000) << "no log screen";
    EXPECT_GT(countInBox(story, 40, 400, 500, 800, panel), 100000) << "no story panel";
    EXPECT_GT(countInBox(story, 40, 135, 500, 240, light), 400) << "no lines of the story";
    EXPECT_EQ(countInBox(story, 60, 250, 480, 800, isPaper), 0) << "the card shows through the screen";
    EXPECT_GT(countInBox(closed, 60, 250, 480, 800, isPaper), 50000) << "the back key left the screen open";

    // The banner covers the card (whose paper has the colour of the banner's name).
    EXPECT_EQ(countInBox(fallen, 60, 250, 72, 800, isPaper), 0) << "no fallen camp banner";
    EXPECT_GT(countInBox(fallen, 100, 367, 440, 403, isPaper), 200) << "the fallen camp does not name its leader";
}

namespace {

// The line of `output` that begins with `prefix`, without the prefix; empty when there is none.
std::string reportLine(const std::string& output, const std::string& prefix) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

// The figures of `text` when it has the form of `pattern`, where "{n}" stands for a figure with
// n decimals (digits, a point, n digits) and everything else for itself; nullopt otherwise.
std::optional<std::vector<double>> figures(std::string_view text, std::string_view pattern) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<double> out;
    std::size_t t = 0;
    for (std::size_t p = 0; p < pattern.size();) {
        if (pattern[p] != '{') {
            if (t >= text.size() || text[t] != pattern[p]) return std::nullopt;
            ++t, ++p;
            continue;
        }
        std::size_t close = pattern.find('}', p);
        std::size_t decimals = static_cast<std::size_t>(std::stoi(std::string(pattern.substr(p + 1, close - p - 1))));
        std::size_t begin = t;
        while (t < text.size() && digit(text[t])) ++t;
        if (t == begin || t >= text.size() || text[t] != '.') return std::nullopt;
        for (std::size_t i = 0; i < decimals; ++i)
            if (++t >= text.size() || !digit(text[t])) return std::nullopt;
        ++t;
        out.push_back(std::stod(std::string(text.substr(begin, t - begin))));
        p = close + 1;
    }
    if (t != text.size()) return std::nullopt;
    return out;
}

} // namespace

TEST(PlayCommand, StatsReportFrameTimesStartUpAndPeakMemoryOfTheRun) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string script = dir.write("script.txt", "wait 20\ndrag 270 480 360 480 8\nwait 10\nquit\n");
    auto r = playUnderX("--prefs :memory: --software --stats --script '" + script + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(reportLine(r.output, "renderer: "), "software (software)") << r.output;
    // wait 20, the drag's press, 8 moves and release, wait 10.
    EXPECT_EQ(reportLine(r.output, "frames: "), "40") << r.output;
    for (const char* part : {"update (World::step): ", "render (SdlRenderer::draw, present not included): ",
                             "present (SDL_RenderPresent): "}) {
        SCOPED_TRACE(part);
        auto spread = figures(reportLine(r.output, part), "mean {3} ms, median {3} ms, p95 {3} ms, max {3} ms");
        ASSERT_TRUE(spread) << r.output;
        double mean = (*spread)[0], median = (*spread)[1], p95 = (*spread)[2], max = (*spread)[3];
        EXPECT_LE(median, p95);
        EXPECT_LE(p95, max);
        EXPECT_LE(mean, max);
    }
    EXPECT_TRUE(figures(reportLine(r.output, "start-up to the first frame: "), "{1} ms")) << r.output;
    // The default game shows its first card at once.
    EXPECT_TRUE(figures(reportLine(r.output, "start-up to the first drawn card: "), "{1} ms")) << r.output;
    auto peak = figures(reportLine(r.output, "peak resident memory (ru_maxrss): "), "{1} MB");
    ASSERT_TRUE(peak) << r.output;
    EXPECT_GT((*peak)[0], 0.0);
}

TEST(PlayCommand, WithoutADisplayItSaysSoInOneLine) {
    TempDir dir;
    auto r = runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER '" +
                      std::string(HOLDOUT_BINARY) + "' play --prefs :memory: --script '" +
                      dir.write("s.txt", "wait 1\n") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output.rfind("holdout play: no display available (", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("; try 'holdout run'\n"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST(PlayCommand, ScreenshotNeedsAScript) {
    auto r = runHoldout("play --screenshot x.png");
    EXPECT_EQ(r.status, 2) << r.output;
}

TEST(PlayCommand, HeadlessProgramLoadsNoWindowLibraryAndHandsPlayToTheProgramBesideIt) {
    // What the dynamic loader would load for `holdout`: the C library, nothing of SDL.
    auto libraries = runShell("LD_TRACE_LOADED_OBJECTS=1 '" + std::string(HOLDOUT_BINARY) + "'");
    ASSERT_EQ(libraries.status, 0) << libraries.output;
    EXPECT_NE(libraries.output.find("libc.so"), std::string::npos) << libraries.output;
    EXPECT_EQ(libraries.output.find("libSDL2"), std::string::npos) << libraries.output;
    // A copy of `holdout` without the window program beside it checks the options, then says
    // what it could not start.
    TempDir dir;
    std::filesystem::copy_file(HOLDOUT_BINARY, dir.file("holdout"));
    auto usage = runShell("'" + dir.file("holdout") + "' play --window 0x0");
    EXPECT_EQ(usage.status, 2) << usage.output;
    auto r = runShell("'" + dir.file("holdout") + "' play --prefs :memory:");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "holdout play: cannot start the window program '" + dir.file("holdout-window") +
                            "': No such file or directory\n");
}
#endif

namespace {

// The supplies screen of the default game in a window of `w` x `h`: opened by a click on its
// button at the bottom right of the table, then, with `back`, closed by the back key.
std::string suppliesShot(const TempDir& dir, int w, int h, bool back) {
    float s = std::min(w / 1080.0f, h / 1920.0f); // the canvas keeps its whole reference area in view
    int bx = static_cast<int>(w - (40 + 125) * s), by = static_cast<int>((22 + 50) * s);
    std::string click = "pointer down " + std::to_string(bx) + " " + std::to_string(by) + "\nwait 1\npointer up " +
                        std::to_string(bx) + " " + std::to_string(by) + "\n";
    std::string name = "supplies-" + std::to_string(w) + (back ? "-back" : "");
    std::string script = "wait 200\n" + click + "wait 4\n" + (back ? "key press Escape\nwait 4\n" : "");
    std::string shot = dir.file(name + ".png");
    auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" + std::to_string(h) +
                        " --script '" + dir.write(name + ".txt", script) + "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return shot;
}

} // namespace

// The rows of the starting kit lie one under another, a category header above each, every icon in
// its item's colour; the card is hidden while the screen is open and back once the back key has
// closed it. In a portrait and a landscape window.
TEST(PlayCommand, DefaultGameSuppliesScreenOpensFromTheTableAndTheBackKeyClosesIt) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        Picture open(suppliesShot(dir, w, h, false));
        Picture closed(suppliesShot(dir, w, h, true));
        ASSERT_TRUE(open.surface && closed.surface) << IMG_GetError();
        float s = std::min(w / 1080.0f, h / 1920.0f);
        // Canvas units from the middle of the window across and from its top down.
        auto px = [&](const Picture& pic, float ux, float uy) {
            return pic.at(static_cast<int>(w / 2.0f + ux * s), static_cast<int>(uy * s));
        };
        auto row = [](SDL_Color c) { return isColour(c, 0x3E, 0x46, 0x3B); };
        auto listBack = [](SDL_Color c) { return isColour(c, 0x2B, 0x2F, 0x2A); };
        // Rows 116 high every 200 units (a header of 64 and two spacings between): medkit,
        // canned food, ammunition, each with its icon at the left in its own colour.
        const float rowCentre[] = {326, 526, 726};
        const int icon[][3] = {{0xE0, 0x58, 0x4A}, {0xE0, 0xA9, 0x4A}, {0xE3, 0xC1, 0x5A}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            EXPECT_TRUE(row(px(open, 200, rowCentre[i]))) << colourName(px(open, 200, rowCentre[i]));
            EXPECT_TRUE(row(px(open, 200, rowCentre[i] - 50)));
            EXPECT_TRUE(listBack(px(open, 200, rowCentre[i] - 70))) << "the header's band above the row";
            EXPECT_TRUE(listBack(px(open, 200, rowCentre[i] + 70))) << "nothing overlaps below the row";
            int tinted = 0;
            for (float y = rowCentre[i] - 44; y < rowCentre[i] + 44; y += 2)
                for (float x = -452; x < -364; x += 2) {
                    SDL_Color c = px(open, x, y);
                    tinted += isColour(c, icon[i][0], icon[i][1], icon[i][2]) ? 1 : 0;
                }
            EXPECT_GT(tinted, 60) << "no icon in the item's colour";
        }
        // Below the last row the list is empty, where the card lies under the screen; once the
        // screen is closed, the card's paper is there.
        int empty = 0, paper = 0, samples = 0;
        for (float y = 850; y < 1150; y += 10)
            for (float x = -300; x < 300; x += 10) {
                ++samples;
                empty += listBack(px(open, x, y)) ? 1 : 0;
                paper += isPaper(px(closed, x, y)) ? 1 : 0;
            }
        EXPECT_EQ(empty, samples) << "something shows in the empty list";
        EXPECT_GT(paper, samples * 9 / 10) << "the card is not back";
        EXPECT_FALSE(row(px(closed, 200, rowCentre[0])));
    }
}

namespace {

// The default game in a window of `w` x `h` after `script`.
std::string questShot(const TempDir& dir, int w, int h, const std::string& name,
                      const std::string& script) {
    std::string shot = dir.file(name + "-" + std::to_string(w) + ".png");
    auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" +
                        std::to_string(h) + " --script '" +
                        dir.write(name + "-" + std::to_string(w) + ".txt", script) +
                        "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return shot;
}

// A shot of the default game in a window of `w` x `h` after `script`, whose clicks are given in
// canvas units ("click X Y": X from the window's left or, negative, from its right edge, Y up from
// the bottom; "click middle Y" in the middle across) and turned into the window's pixels here.
std::string chronicleShot(const TempDir& dir, const std::string& name, int w, int h, const std::string& script) {
    float s = std::min(w / 1080.0f, h / 1920.0f);
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        float ux = 0, uy = 0;
        bool middle = std::sscanf(line.c_str(), "click middle %f", &uy) == 1;
        if (middle || std::sscanf(line.c_str(), "click %f %f", &ux, &uy) == 2) {
            int x = static_cast<int>(middle ? w / 2.0f : ux < 0 ? w + ux * s : ux * s);
            std::string at = std::to_string(x) + " " +
                             std::to_string(static_cast<int>(uy * s));
            out += "pointer down " + at + "\nwait 1\npointer up " + at + "\n";
        } else {
            out += line + "\n";
        }
    }
    std::string file = name + "-" + std::to_string(w);
    std::string shot = dir.file(file + ".png");
    auto r = playUnderX("--software --prefs :memory: --window " + std::to_string(w) + "x" + std::to_string(h) +
                        " --script '" + dir.write(file + ".txt", out) + "' --screenshot '" + shot + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return shot;
}

} // namespace

// The quest book opens from its button beside the story button: the tasks under way in bright
// rows, those not begun in dim ones, the count done in green, and the card hidden under the
// screen. Finishing the tasks pops up a panel per task over the card, with a ticked check, which
// closes by itself. In a portrait and a landscape window.
TEST(PlayCommand, DefaultGameQuestBookAndFinishedPopupAreDrawn) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        float s = std::min(w / 1080.0f, h / 1920.0f);
        auto at = [](float v) { return std::to_string(static_cast<int>(v)); };
        const std::string click = "pointer down " + at(360 * s) + " " + at(72 * s) +
                                  "\nwait 1\npointer up " + at(360 * s) + " " + at(72 * s) +
                                  "\nwait 4\n";
        const std::string tasks = "wait 120\ncall /Values/health#ValueScript.setValue 50\n"
                                  "call /Quests#Quests.FillActiveQuests\nwait 2\n";
        Picture book(questShot(dir, w, h, "book", tasks + click));
        Picture popup(questShot(dir, w, h, "popup",
                                tasks + "call /Quests#Quests.FullfillActiveQuests\nwait 20\n"));
        Picture gone(questShot(dir, w, h, "gone",
                               tasks + "call /Quests#Quests.FullfillActiveQuests\nwait 260\n"));
        ASSERT_TRUE(book.surface && popup.surface && gone.surface) << IMG_GetError();
        // The share of samples of a box (canvas units from the middle across, from the top down)
        // that match.
        auto share = [&](const Picture& pic, float x0, float y0, float x1, float y1, auto match) {
            int n = 0, hits = 0;
            for (float y = y0; y < y1; y += 4)
                for (float x = x0; x < x1; x += 4, ++n)
                    hits +=
                        match(pic.at(static_cast<int>(w / 2.0f + x * s), static_cast<int>(y * s)))
                            ? 1
                            : 0;
            return n ? static_cast<double>(hits) / n : 0.0;
        };
        auto activeRow = [](SDL_Color c) { return isColour(c, 0x3E, 0x46, 0x3B); };
        auto openRow = [](SDL_Color c) { return isColour(c, 0x2F, 0x35, 0x2D); };
        auto green = [](SDL_Color c) { return isColour(c, 0x9F, 0xD3, 0x7A); };
        auto panel = [](SDL_Color c) { return isColour(c, 0x1B, 0x1E, 0x1A); };
        // Header "Under way" at 260 + 8, rows from 342 down: the first task under way, then more
        // rows under way or not begun below it.
        EXPECT_GT(share(book, -250, 350, 250, 380, activeRow), 0.5) << "no task under way";
        EXPECT_GT(share(book, -250, 700, 250, 1500, openRow), 0.2) << "no task not yet begun";
        EXPECT_GT(share(book, -140, 185, -10, 235, green), 0.02) << "no count of the tasks done";
        // The rows' titles are written in the paper's colour: a few such pixels are text, a card
        // under the book would fill the box.
        EXPECT_LT(share(book, -300, 850, 300, 1150, isPaper), 0.05)
            << "the card shows through the book";
        // The popups stack from 430 units down over the card: the panel, its green check at the
        // right, its green heading at the left.
        EXPECT_GT(share(popup, -400, 445, 300, 600, panel), 0.5) << "no finished popup";
        EXPECT_GT(share(popup, 370, 445, 470, 600, green), 0.01)
            << "the popup's check is not ticked";
        EXPECT_GT(share(popup, -330, 440, 0, 480, green), 0.0) << "no heading on the popup";
        EXPECT_LT(share(gone, -400, 445, 300, 600, panel), 0.1) << "the popup did not close";
    }
}

namespace {

bool isPanel(SDL_Color c) { return isColour(c, 0x20, 0x24, 0x1F); }
bool isBackdrop(SDL_Color c) { return isColour(c, 0x15, 0x18, 0x15); }
bool isButtonFace(SDL_Color c) { return isColour(c, 0x4C, 0x55, 0x48); }
bool isLightInk(SDL_Color c) { return c.r > 190 && c.g > 180 && c.b > 160; }
// The yellow skin of the emoji portraits.
bool isPortraitSkin(SDL_Color c) { return c.r > 230 && c.g > 170 && c.g < 235 && c.b < 120; }

} // namespace

// The chronicle's screens in a portrait and a landscape window: the fallen camp with the
// leader's portrait, the story's last lines in their box and the button to the next reign; the
// history screen (from its button on the table) with a row per fallen leader, each with a
// portrait; the timeline strip (from its button) with its road of days, the pictures of the
// days' events and the day at the scrollbar; each screen closed by the back key.
TEST(PlayCommand, DefaultGameChronicleScreensAreDrawnAndTheBackKeyClosesThem) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string choice = "key press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n";
    const std::string fallTwice = "wait 10\n" + choice + "call /Values/soldiers#ValueScript.setValue -5\nwait 30\n"
                                  "key press Return\nwait 2\nkey press Return\nwait 10\n" + choice +
                                  "call /Values/soldiers#ValueScript.setValue -5\nwait 30\n";
    const std::string history = fallTwice + "key press Return\nwait 2\nkey press Return\nwait 10\nclick -360 50\nwait 10\n";
    std::string days = "wait 10\ncall /Values/days#ValueScript.setValue 14\n";
    for (int i = 0; i < 24; ++i) days += i % 2 ? choice : "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n";
    const std::string timeline = days + "click middle 50\nwait 240\n";
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(testing::Message() << "window " << w << "x" << h);
        Picture fallen(chronicleShot(dir, "fallen", w, h, fallTwice));
        Picture rows(chronicleShot(dir, "history", w, h, history));
        Picture rowsClosed(chronicleShot(dir, "history-back", w, h, history + "key press Escape\nwait 6\n"));
        Picture strip(chronicleShot(dir, "timeline", w, h, timeline));
        Picture stripClosed(chronicleShot(dir, "timeline-back", w, h, timeline + "key press Escape\nwait 6\n"));
        ASSERT_TRUE(fallen.surface && rows.surface && rowsClosed.surface && strip.surface && stripClosed.surface)
            << IMG_GetError();
        float s = std::min(w / 1080.0f, h / 1920.0f);
        // The share of a box's pixels that match: the box in canvas units across from the middle
        // of the window (or, with `fromLeft`, from its left edge: the history rows span the
        // window) and from its top down.
        auto share = [&](const Picture& pic, float x0, float y0, float x1, float y1, bool (*match)(SDL_Color),
                         bool fromLeft = false) {
            float origin = fromLeft ? 0.0f : w / 2.0f;
            int px0 = static_cast<int>(origin + x0 * s), px1 = static_cast<int>(origin + x1 * s);
            int py0 = static_cast<int>(y0 * s), py1 = static_cast<int>(y1 * s);
            return static_cast<double>(countInBox(pic, px0, py0, px1, py1, match)) / ((px1 - px0) * (py1 - py0));
        };

        // The fallen camp: the portrait above the title, the log box with its last lines at its
        // bottom, the button at the bottom.
        EXPECT_GT(share(fallen, -130, 130, 130, 390, isPortraitSkin), 0.1) << "no portrait of the fallen leader";
        // (The story's first lines run across the top of the box.)
        EXPECT_GT(share(fallen, -440, 1350, 440, 1460, isPanel), 0.7) << "no box of the story";
        EXPECT_GT(share(fallen, -440, 1480, 440, 1610, isLightInk), 0.0003) << "no last lines of the story";
        EXPECT_GT(share(fallen, -280, 1740, 280, 1840, isButtonFace), 0.6) << "no button to the next reign";

        // The history screen: two rows of leaders, each with its portrait, over the backdrop.
        EXPECT_GT(share(rows, -470, 0, 470, 200, isBackdrop), 0.8) << "no history screen";
        EXPECT_GT(share(rows, -470, 260, 470, 420, isPanel), 0.5) << "no first row";
        EXPECT_GT(share(rows, 96, 285, 256, 445, isPortraitSkin, true), 0.1) << "no portrait in the first row";
        EXPECT_GT(share(rows, 96, 600, 256, 1100, isPortraitSkin, true), 0.03) << "no portrait in the second row";
        EXPECT_GT(share(rowsClosed, -300, 600, 300, 1200, isPaper), 0.5) << "the back key left the screen open";

        // The timeline: the strip over the backdrop, its road of days with the dots of days
        // without an event, the day at the scrollbar under the title.
        auto road = [](SDL_Color c) { return isColour(c, 0x3A, 0x3F, 0x37); };
        auto dot = [](SDL_Color c) { return isColour(c, 0x6B, 0x72, 0x66); };
        EXPECT_GT(share(strip, -470, 400, 470, 600, isPanel), 0.9) << "no strip";
        EXPECT_GT(share(strip, -470, 830, 470, 850, road), 0.1) << "no road of days";
        EXPECT_GT(share(strip, -470, 800, 470, 880, dot), 0.01) << "no days without an event";
        EXPECT_GT(share(strip, 0, 190, 120, 240, isLightInk), 0.01) << "no day at the scrollbar";
        EXPECT_GT(share(stripClosed, -300, 600, 300, 1200, isPaper), 0.5) << "the back key left the screen open";
    }
}
