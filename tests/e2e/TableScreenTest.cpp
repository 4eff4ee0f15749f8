// The default game's table in a portrait and a landscape window, with a four-direction card
// (the airdrop) laid on it first: the answer the card leans to is drawn whole inside the
// window for every direction and for the key lean; a held card stays clear of the change strip
// above and the hints below; a leaning card's edge is smoothed; labels keep a readable size in
// a landscape window; the fallen camp hides the card entirely; and the change strip shows one
// choice's changes only, even when the next choice comes while it is still shown.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

struct Window {
    int width, height;
    // Window pixels per canvas unit, as the table's canvas (1080 x 1920, expand) scales.
    float scale() const { return std::min(width / 1080.0f, height / 1920.0f); }
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Window windows[] = {{540, 960}, {960, 540}};

// The default content with the airdrop card on the table when a reign begins.
std::string airdropContent(const TempDir& dir) {
    fs::path content = dir.path() / "content";
    fs::copy(HOLDOUT_DEFAULT_CONTENT, content, fs::copy_options::recursive);
    fs::path scene = content / "scenes" / "Game.json";
    std::string text = readAll(scene);
    for (auto [from, to] : {std::pair<std::string, std::string>{"\"template\": \"card_quiet_day\"",
                                                                "\"template\": \"card_airdrop\""},
                            {"\"spawnedCard\": \"/Canvas/Table/card_quiet_day\"",
                             "\"spawnedCard\": \"/Canvas/Table/card_airdrop\""}}) {
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    std::ofstream(scene, std::ios::binary) << text;
    return content.string();
}

Picture shot(const TempDir& dir, const std::string& content, const Window& w,
             const std::string& name, const std::string& script) {
    std::string file = dir.file(name + "-" + w.name() + ".png");
    auto r = playUnderX("--software --content '" + content + "' --window " + w.name() +
                        " --prefs :memory: --script '" +
                        dir.write(name + "-" + w.name() + ".txt", script) + "' --screenshot '" +
                        file + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Picture(file);
}

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y),
        ++count;
    }
};

template <class Match> Box boxOf(const Picture& pic, Match match) {
    Box b;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (match(pic.at(x, y))) b.add(x, y);
    return b;
}

// The airdrop's paper (the item style's tint on its front).
bool isPaper(SDL_Color c) {
    return isColour(c, 0xE2, 0xEC, 0xD3);
}

const std::string settle = "wait 150\n"; // the card has landed and typed its question

// A press in the middle of the window held `dx`, `dy` fractions of the window away (y up).
std::string lean(const Window& w, float dx, float dy) {
    int cx = w.width / 2, cy = w.height / 2;
    return settle + "pointer down " + std::to_string(cx) + " " + std::to_string(cy) +
           "\nwait 1\npointer move " + std::to_string(cx + static_cast<int>(dx * w.width)) + " " +
           std::to_string(cy + static_cast<int>(dy * w.height)) + "\nwait 25\n";
}

} // namespace

TEST(TableScreen, TheLeaningAnswerIsWholeInsideTheWindowAndTheCardStaysOnTheTable) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string content = airdropContent(dir);
    struct Lean {
        const char* name;
        std::string script; // given the window
        int r, g, b;        // the answer's ink
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name());
        const Lean leans[] = {
            {"left", lean(w, -0.4f, 0), 0x8C, 0x2F, 0x1B},
            {"right", lean(w, 0.4f, 0), 0x2F, 0x5E, 0x1B},
            {"up", lean(w, 0, 0.38f), 0x1B, 0x3F, 0x5E},
            {"down", lean(w, 0, -0.38f), 0x5E, 0x4A, 0x1B},
            {"key", settle + "key press LeftArrow\nwait 25\n", 0x8C, 0x2F, 0x1B},
        };
        const int stripBottom = static_cast<int>(std::ceil((318 + 90) * w.scale()));
        const int hintsTop = w.height - static_cast<int>(230 * w.scale());
        const int minInk = static_cast<int>(800 * w.scale() * w.scale()); // a few words at 42 units
        // The table at rest: what of the answer's colour lies behind the card (the camp's
        // skyline) is not the answer.
        Picture rest = shot(dir, content, w, "rest", settle);
        ASSERT_TRUE(rest.surface) << IMG_GetError();
        for (const Lean& l : leans) {
            SCOPED_TRACE(l.name);
            Picture pic = shot(dir, content, w, l.name, l.script);
            ASSERT_TRUE(pic.surface) << IMG_GetError();
            // Turned, the answer's glyphs are filtered: their ink is near its colour, not on it.
            auto near = [&](SDL_Color c) {
                return std::abs(c.r - l.r) + std::abs(c.g - l.g) + std::abs(c.b - l.b) < 60;
            };
            Box ink;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x)
                    if (near(pic.at(x, y)) && !near(rest.at(x, y))) ink.add(x, y);
            EXPECT_GT(ink.count, minInk) << "the answer is missing or faint";
            const int margin = 3;
            EXPECT_GE(ink.x0, margin) << "the answer runs off the left edge";
            EXPECT_GE(ink.y0, margin) << "the answer runs off the top edge";
            EXPECT_LT(ink.x1, w.width - margin) << "the answer runs off the right edge";
            EXPECT_LT(ink.y1, w.height - margin) << "the answer runs off the bottom edge";
            // The held card keeps off the strip's band and the hints and day counter below.
            Box paper = boxOf(pic, isPaper);
            ASSERT_GT(paper.count, 0);
            EXPECT_GT(paper.y0, stripBottom) << "the card slides under the change strip";
            EXPECT_LT(paper.y1, hintsTop) << "the card reaches the hints and the day counter";
        }
    }
}

TEST(TableScreen, ALeaningCardHasSmoothEdgesAndLabelsStayReadableInLandscape) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string content = airdropContent(dir);
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name());
        Picture pic = shot(dir, content, w, "smooth", lean(w, 0.25f, 0));
        ASSERT_TRUE(pic.surface) << IMG_GetError();
        // Along the leaning card's left edge, row by row: the first pixel off the table's colour.
        // Drawn in steps it is the edge's full colour, as the pixel beside it inward is; smoothed,
        // it is a blend of the table and the edge, clearly apart from its inward neighbour.
        const SDL_Color table = pic.at(5, pic.height() / 2);
        auto apart = [](SDL_Color a, SDL_Color b, int by) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by;
        };
        int rows = 0, blended = 0;
        for (int y = pic.height() * 2 / 5; y < pic.height() * 3 / 5; ++y) {
            int x = 2;
            while (x < pic.width() / 2 && !apart(pic.at(x, y), table, 6))
                ++x;
            if (x >= pic.width() / 2) continue;
            ++rows;
            blended += apart(pic.at(x, y), pic.at(x + 1, y), 24) ? 1 : 0;
        }
        ASSERT_GT(rows, 20);
        EXPECT_GT(blended, rows * 2 / 3) << "the leaning card's edge has steps";
    }
    // The meters' labels ("Soldiers", ...) under the icons: their light ink at least as tall as
    // a 12 pixel font's capitals.
    Picture wide = shot(dir, content, windows[1], "labels", settle);
    ASSERT_TRUE(wide.surface) << IMG_GetError();
    const int band = static_cast<int>(300 * windows[1].scale());
    Box label;
    for (int y = band * 3 / 4; y < band; ++y) // below the icons
        for (int x = 0; x < wide.width() / 4; ++x)
            if (isColour(wide.at(x, y), 0xAE, 0xB5, 0xA6)) label.add(x, y);
    ASSERT_GT(label.count, 0) << "no label";
    EXPECT_GE(label.y1 - label.y0 + 1, 8) << "the labels shrink below a readable size";
}

// At the very first start two hints are on the table (the first start's and the first reign's);
// neither may hide the answer a lean shows: the quiet day's "Rest" in the lower half of the card,
// leaning with the pointer and with the key. In the portrait window, where the answer is large
// enough to count its pixels (in landscape it is a few pixels tall; the hints sit alike).
TEST(TableScreen, TheFirstStartsHintsLeaveTheLeaningAnswerInView) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    {
        const Window& w = windows[0];
        SCOPED_TRACE(w.name());
        for (const auto& [name, script] : {std::pair{"pointer", lean(w, -0.4f, 0)},
                                           std::pair{"key", settle + "key press LeftArrow\nwait 25\n"}}) {
            SCOPED_TRACE(name);
            Picture pic = shot(dir, HOLDOUT_DEFAULT_CONTENT, w, std::string("first-") + name, script);
            ASSERT_TRUE(pic.surface) << IMG_GetError();
            int ink = 0; // the left answer's red, in the card's lower half
            for (int y = w.height / 2; y < w.height - static_cast<int>(300 * w.scale()); ++y)
                for (int x = 0; x < w.width; ++x) {
                    SDL_Color c = pic.at(x, y);
                    ink += std::abs(c.r - 0x8C) + std::abs(c.g - 0x2F) + std::abs(c.b - 0x1B) < 60 ? 1 : 0;
                }
            EXPECT_GT(ink, 40) << "a hint hides the answer"; // a covered answer leaves 0 to 2
        }
    }
}

TEST(TableScreen, TheFallenCampHidesTheCard) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string content = airdropContent(dir);
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name());
        Picture pic = shot(dir, content, w, "fallen",
                           settle + "call /Values/soldiers#ValueScript.setValue -5\nwait 200\n");
        ASSERT_TRUE(pic.surface) << IMG_GetError();
        // Beside the leader's lines, left of the middle, where the card's picture and paper lie
        // under the camp and nothing of the camp is drawn (down to the line naming the camp, 37
        // below the middle, which may run wide): only the camp's own colour shows, not a trace
        // of the card.
        const int left = w.width / 2 - static_cast<int>(400 * w.scale()),
                  right = w.width / 2 - static_cast<int>(200 * w.scale());
        const int top = w.height / 2 - static_cast<int>(150 * w.scale()),
                  bottom = w.height / 2 + static_cast<int>(30 * w.scale());
        int other = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                SDL_Color c = pic.at(x, y); // the camp's colour, #0B0C0B
                other += (std::abs(c.r - 0x0B) > 1 || std::abs(c.g - 0x0C) > 1 ||
                          std::abs(c.b - 0x0B) > 1)
                             ? 1
                             : 0;
            }
        EXPECT_EQ(other, 0) << "the card shows through the fallen camp";
    }
}

TEST(TableScreen, TheChangeStripShowsOneChoiceOnly) {
    TempDir dir;
    // Two choices, the second while the first one's strip is still shown; the soldiers
    // outnumber the followers, so the camp's pilfering rule stays out of the second strip.
    auto lines = runScript(
        dir, "strip",
        "wait 150\ncall /Values/soldiers#ValueScript.setValue 60\n"
        "call /Values/followers#ValueScript.setValue 40\n"
        "drag 270 480 480 470 10\nwait 40\ninspect /Canvas/Changes#InfoDisplay\n"
        "drag 270 480 480 470 10\nwait 40\ninspect /Canvas/Changes#InfoDisplay\n");
    std::vector<std::string> cards;
    for (const Json& e : ofType(lines, "choice"))
        cards.push_back(e["card"].get<std::string>());
    ASSERT_EQ(cards, (std::vector<std::string>{"card_quiet_day", "card_name_camp"}));
    auto shown = [&](int nth) {
        std::vector<std::string> out;
        const Json* e = inspected(lines, "/Canvas/Changes#InfoDisplay", nth);
        if (!e) return out;
        for (const Json& v : (*e)["component"]["fields"]["valuesToDisplay"])
            out.push_back(v["sprite"].get<std::string>() + " " + v["number"].dump());
        return out;
    };
    // Each strip is its own choice's changes alone (resting the day: resources; naming the camp:
    // followers), never the earlier choice's.
    const std::vector<std::string> first = shown(0), second = shown(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "art/icons/small/resources.png 6.0");
    for (const std::string& change : first) EXPECT_EQ(change.find("followers.png"), std::string::npos) << change;
    EXPECT_EQ(second, (std::vector<std::string>{"art/icons/small/followers.png 3.0"}));
}

#endif
