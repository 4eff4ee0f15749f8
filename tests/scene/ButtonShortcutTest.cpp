// The button shortcut: its key clicks the button on the table and goes no further, not while a
// screen is open over the button (but a screen's own button answers there), and its hint shows
// from the first key until the pointer is pressed; one that cannot click is told.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/input/Input.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// Builds a canvas with a Log button on key L and an inactive Screen whose Close button answers C,
// and beside them a KeyboardToEvent object that listens for L as well. Both sides write to the
// shared Probe journal, so its entries tell who got a press: "b:log" comes from the button's
// onClick, "k:L seen" from the key list. The first test sends keys and a pointer press through the
// world's input and steps frames before it looks; the second builds a bare world and reads the log
// instead.
struct Shortcuts {
    GameWorld g;
    Shortcuts() {
        // The size equals the canvas's referenceResolution, so canvas units are pixels: the Log
        // button, anchored from 0 to 0.2 and 0 to 0.1, covers 108 x 96 in the lower left corner.
        g.world->input().setScreenSize(540, 960);
        g.build(
            R"({"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [540, 960]},
            {"type": "RectTransform"}],
            "children": [
              {"name": "Log", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.2, 0.1], "sizeDelta": [0, 0]},
                {"type": "Image"},
                {"type": "Button", "onClick": [{"call": "/Canvas/Log#Probe.record", "arg": "log"}]},
                {"type": "Probe", "label": "b"},
                {"type": "ButtonShortcut", "key": "L", "hint": "/Canvas/Log/Hint"}],
               "children": [{"name": "Hint", "components": [{"type": "RectTransform"}]}]},
              {"name": "Screen", "active": false, "components": [
                {"type": "RectTransform"}, {"type": "Image"}, {"type": "BackDeActivate", "deactivateGO": "/Canvas/Screen"}],
               "children": [{"name": "Close", "components": [
                 {"type": "RectTransform"}, {"type": "Image"},
                 {"type": "Button", "onClick": [{"call": "/Canvas/Screen#BackDeActivate.deactivate"}]},
                 {"type": "ButtonShortcut", "key": "C"}]}]}]})");
        g.build(R"({"name": "Keys", "components": [{"type": "Probe", "label": "k"},
            {"type": "KeyboardToEvent", "keyEvents": [
              {"key": "L", "keyDown": [{"call": "/Keys#Probe.record", "arg": "L seen"}]}]}]})");
        // The components get a first frame to start, and the journal is emptied after it so that
        // the counts begin at zero.
        g.frames(1);
        Probe::journal().clear();
    }
    // The release gets a frame of its own, so a second call with the same name is a new press and
    // not a held key.
    void key(const std::string& name) {
        g.world->input().keyPress(name);
        g.frames(1);
        g.world->input().keyRelease(name);
        g.frames(1);
    }
    // The journal is not cleared between presses, so the result is a running total: a press that
    // does nothing leaves it at 1, the next click makes it 2.
    int count(const std::string& entry) {
        return static_cast<int>(
            std::count(Probe::journal().begin(), Probe::journal().end(), entry));
    }
    platform::GameObject* find(const std::string& path) { return g.world->find(path); }
};

} // namespace

TEST(ButtonShortcut, ItsKeyClicksTheButtonOnlyWhereTheKeysGo) {
    Shortcuts s;
    EXPECT_FALSE(s.find("/Canvas/Log/Hint")->activeSelf()) << "no hint before the keyboard is used";
    s.key("L");
    EXPECT_EQ(s.count("b:log"), 1);
    EXPECT_EQ(s.count("k:L seen"), 0) << "the key that clicked goes no further";
    EXPECT_TRUE(s.find("/Canvas/Log/Hint")->activeSelf());

    s.find("/Canvas/Screen")->setActive(true);
    s.g.frames(1);
    s.key("L");
    EXPECT_EQ(s.count("b:log"), 1) << "a screen lies over the button";
    // C runs Close's onClick, which calls BackDeActivate.deactivate and turns the Screen off, and
    // so the L after it reaches the Log button again.
    s.key("C");
    EXPECT_FALSE(s.find("/Canvas/Screen")->activeSelf()) << "the screen's own shortcut answers";
    s.key("L");
    EXPECT_EQ(s.count("b:log"), 2);

    // The point lies outside the 108 x 96 button, so this press hides the hint without clicking
    // anything.
    s.g.world->input().pointerPress({500, 900});
    s.g.frames(2);
    EXPECT_FALSE(s.find("/Canvas/Log/Hint")->activeSelf()) << "the pointer took over";
}

TEST(ButtonShortcut, AShortcutThatCannotClickIsToldWithItsObject) {
    GameWorld g;
    // Each object lacks one half of a shortcut: Lonely has a key but no Button, Keyless a Button
    // but no key. Both share one log, where the path in the message tells them apart.
    g.build(R"({"name": "Lonely", "components": [{"type": "ButtonShortcut", "key": "L"}]})");
    g.build(R"({"name": "Keyless", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "ButtonShortcut"}]})");
    g.frames(1);
    EXPECT_TRUE(g.log().contains("ButtonShortcut on '/Lonely': there is no Button on this object, "
                                 "so the key clicks nothing"));
    EXPECT_TRUE(g.log().contains(
        "ButtonShortcut on '/Keyless': no key is set, so the button has no shortcut"));
}
