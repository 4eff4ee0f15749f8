// The tap: a press released near where it went down and soon after is one tap; a drag, a long
// press and a press that a widget takes are none.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/input/Input.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// An 800 x 1600 screen with a button over its lower left quarter, and the tap recorded.
struct Taps {
    GameWorld g;
    Taps() {
        g.world->input().setScreenSize(800, 1600);
        g.build(R"({"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [800, 1600]},
            {"type": "RectTransform"}],
            "children": [{"name": "Button", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
              {"type": "Image"}, {"type": "Button"}]}]})");
        g.build(R"({"name": "Tap", "components": [{"type": "Probe", "label": "t"},
            {"type": "PointerTap", "OnTap": [{"call": "/Tap#Probe.record", "arg": "tap"}]}]})");
        g.frames(1);
        Probe::journal().clear();
    }
    platform::Input& input() { return g.world->input(); }
    int taps() const { return static_cast<int>(std::count(Probe::journal().begin(), Probe::journal().end(), "t:tap")); }
    // Down at `from`, `frames` frames held while moving in steps to `to`, up there.
    int press(platform::Vector2 from, platform::Vector2 to, int frames) {
        int before = taps();
        input().pointerPress(from);
        g.frames(1);
        for (int i = 1; i <= frames; ++i) {
            input().pointerMove(from + (to - from) * (static_cast<float>(i) / frames));
            g.frames(1);
        }
        input().pointerRelease(to);
        g.frames(2);
        return taps() - before;
    }
};

} // namespace

TEST(PointerTap, OnlyAShortPressInPlaceThatNoWidgetTookIsATap) {
    struct Case {
        const char* what;
        platform::Vector2 from, to;
        int frames; // at 60 a second
        int taps;
    } cases[] = {
        {"a quick press in place", {600, 1200}, {600, 1200}, 3, 1},
        {"a small wobble", {600, 1200}, {610, 1215}, 3, 1},
        {"a drag", {600, 1200}, {600, 1000}, 10, 0},
        {"a press released at once", {600, 1200}, {600, 1200}, 0, 1},
        {"a long press", {600, 1200}, {600, 1200}, 40, 0},
        {"a press on the button", {200, 400}, {200, 400}, 3, 0},
    };
    for (const Case& c : cases) {
        Taps t;
        EXPECT_EQ(t.press(c.from, c.to, c.frames), c.taps) << c.what;
    }
    // Out and back within one press is no tap either: the travel counts while it lasts.
    Taps t;
    t.input().pointerPress({600, 1200});
    t.g.frames(1);
    t.input().pointerMove({600, 900});
    t.g.frames(1);
    t.input().pointerMove({600, 1200});
    t.g.frames(1);
    t.input().pointerRelease({600, 1200});
    t.g.frames(2);
    EXPECT_EQ(t.taps(), 0);
}
