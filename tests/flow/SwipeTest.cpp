// Swipe: drags become choices by length and dominant axis (ties vertical), previews fire only
// when the pointed-at direction changes, arrow keys slide and confirm, the start-up positioning
// window, the idle curve that stops at the first touch, and the pointer and keys left alone while
// a widget, a focused field or an open screen has them. Input is fed straight into the World.
#include "flow/Swipe.hpp"

#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "scene/BackDeActivate.hpp"

using namespace holdout;
using holdout::test::Probe;

namespace {

// Every list of the recogniser records its name on the probe "rec".
std::string recordingLists() {
    std::string lists;
    for (const char* name : {"swipeUp", "swipeDown", "swipeLeft", "swipeRight", "swipeUpPreview",
                             "swipeDownPreview", "swipeLeftPreview", "swipeRightPreview", "swipePreviewReset"}) {
        if (!lists.empty()) lists += ", ";
        lists += std::string("\"") + name + "\": [{\"call\": \"/Rec#Probe.record\", \"arg\": \"" + name + "\"}]";
    }
    return lists;
}

class SwipeScene : public ::testing::Test {
protected:
    // `extra` adds designer fields of the Swipe component (after a comma).
    // Each call starts a fresh World.
    void build(const std::string& extra = "") {
        Probe::journal().clear();
        world.reset();
        world = std::make_unique<test::GameWorld>();
        world->build(R"({"name": "Rec", "components": [{"type": "Probe", "label": "rec"}]})");
        auto* go = world->build(R"({"name": "Input", "components": [{"type": "Swipe", "swipeScale": [10, 20],
            "usualSwipes": {)" + recordingLists() + "}" + extra + "}]}");
        ASSERT_NE(go, nullptr);
        swipe = go->getComponent<Swipe>();
        ASSERT_NE(swipe, nullptr);
        input().setScreenSize(800, 1600);
    }
    platform::Input& input() { return world->world->input(); }
    void frames(int n, float dt = 1.0f / 60.0f) { world->frames(n, dt); }
    void frame() { frames(1); }
    // Pointer at a point given in screen fractions from the centre.
    platform::Vector2 at(float fx, float fy) { return {400 + fx * 800, 800 + fy * 1600}; }
    void press(float fx, float fy) {
        input().pointerPress(at(fx, fy));
        frame();
    }
    void moveTo(float fx, float fy) {
        input().pointerMove(at(fx, fy));
        frame();
    }
    void release() {
        input().pointerRelease(input().pointerPosition());
        frame();
    }
    void tapKey(const std::string& name) {
        input().keyPress(name);
        frame();
        input().keyRelease(name);
    }
    // The list names recorded so far, in order.
    std::vector<std::string> lists() const {
        std::vector<std::string> out;
        for (auto& entry : Probe::journal())
            if (entry.rfind("rec:", 0) == 0) out.push_back(entry.substr(4));
        return out;
    }

    std::unique_ptr<test::GameWorld> world;
    Swipe* swipe = nullptr;
};

using Lists = std::vector<std::string>;

} // namespace

TEST_F(SwipeScene, ADragCountsByItsLengthAndDominantAxisWithTiesVertical) {
    struct Case {
        float dx, dy; // screen fractions
        Lists want;
    };
    const Case cases[] = {
        {0.25f, 0.2f, {"swipeRightPreview", "swipeRight", "swipePreviewReset"}}, // 0.32 > 0.3
        {0.2f, 0.25f, {"swipeUpPreview", "swipeUp", "swipePreviewReset"}},
        {0.25f, -0.25f, {"swipeDownPreview", "swipeDown", "swipePreviewReset"}}, // tie: vertical
        {-0.31f, 0.0f, {"swipeLeftPreview", "swipeLeft", "swipePreviewReset"}},
        {0.2f, 0.2f, {}}, // tie, 0.28: nothing at all
        {0.0f, 0.29f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
        build();
        press(0.1f, -0.1f);
        moveTo(0.1f + c.dx, -0.1f + c.dy);
        EXPECT_TRUE(swipe->pressed);
        EXPECT_NEAR(swipe->getScaledSwipeVector().x, c.dx * 10, 1e-4f);
        EXPECT_NEAR(swipe->getScaledSwipeVector().y, c.dy * 20, 1e-4f);
        release();
        EXPECT_EQ(lists(), c.want);
        EXPECT_EQ(swipe->startPosition, platform::Vector3{}) << "the choice test clears the start";
    }
}

TEST_F(SwipeScene, PreviewListsFireOnlyWhenTheDirectionChanges) {
    build();
    press(0, 0);
    moveTo(0.2f, 0);
    moveTo(0.4f, 0);
    moveTo(0.45f, 0.1f);
    moveTo(0.1f, 0);
    moveTo(0.0f, 0.05f);
    release();
    EXPECT_EQ(lists(), (Lists{"swipeRightPreview", "swipePreviewReset"})) << "back inside: no choice";

    Probe::journal().clear();
    press(0, 0);
    moveTo(0.4f, 0);
    moveTo(0.05f, 0.4f); // straight into another direction: no reset between
    moveTo(0.0f, 0.5f);
    EXPECT_EQ(swipe->direction, Swipe::SwipeDirections::up);
    release();
    EXPECT_EQ(lists(), (Lists{"swipeRightPreview", "swipeUpPreview", "swipeUp", "swipePreviewReset"}));
}

TEST_F(SwipeScene, AnArrowKeySlidesTowardItsSideAndTheSameKeyConfirms) {
    build();
    tapKey("LeftArrow");
    frames(59); // one second after the first press
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview"}));
    EXPECT_NEAR(swipe->swipeVector.x, -0.31f, 1e-6f) << "the slide ends just beyond the threshold";
    tapKey("LeftArrow");
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview", "swipeLeft", "swipePreviewReset"}));
    EXPECT_FALSE(swipe->pressed) << "confirmation ends positioning";

    Probe::journal().clear();
    tapKey("LeftArrow");
    frames(30);
    tapKey("RightArrow"); // a different key only moves the target
    frames(30);
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview", "swipePreviewReset", "swipeRightPreview"}));
    tapKey("RightArrow");
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview", "swipePreviewReset", "swipeRightPreview", "swipeRight",
                              "swipePreviewReset"}));
}

TEST_F(SwipeScene, AnUnconfirmedSlideReturnsToTheCentreAndTheEscapeKeyCancels) {
    build();
    tapKey("UpArrow");
    frames(3 * 60 + 30); // past timeToMoveToCenter: sliding back
    EXPECT_EQ(lists(), (Lists{"swipeUpPreview", "swipePreviewReset"}));
    EXPECT_TRUE(swipe->pressed);
    frames(2 * 60 + 15);
    EXPECT_TRUE(swipe->pressed) << "positioning lasts timeToMoveToCenter after the slide back";
    frames(30);
    EXPECT_FALSE(swipe->pressed);

    Probe::journal().clear();
    tapKey("DownArrow");
    frames(20);
    tapKey("Space"); // back to the centre, no choice
    frames(20);
    tapKey("Space"); // nothing pending: a choice test on a zero offset
    frames(5);
    EXPECT_EQ(lists(), (Lists{"swipeDownPreview", "swipePreviewReset"}));
}

TEST_F(SwipeScene, AtSceneStartPositioningCountsAndKeepsTheIdleAnimationOff) {
    build(R"(, "idleConfig": {"startIdle": true, "idleCurve": [[0, 0.1], [1, 0.1]]})");
    frames(60);
    EXPECT_TRUE(swipe->pressed);
    EXPECT_EQ(swipe->idleConfig.touchCount, 60);
    EXPECT_FALSE(swipe->idleConfig.idleActive);
    EXPECT_EQ(swipe->swipeVector, platform::Vector3{});
}

TEST_F(SwipeScene, TheIdleCurveDrivesTheOffsetUntilTheFirstTouch) {
    // The curve is the line 0.1 * t; positioning has already ended at start.
    build(R"(, "screenPositions": {"movementActiveTime": 4},
        "idleConfig": {"startIdle": true,
                       "idleCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 0.1},
                                              {"time": 10, "value": 1, "inTangent": 0.1}]}})");
    frames(12, 0.1f);
    EXPECT_TRUE(swipe->idleConfig.idleActive);
    // The curve read after frame 11 (at 1.0 s) reaches the offset in frame 12.
    EXPECT_NEAR(swipe->swipeVector.x, 0.1f, 1e-5f);
    EXPECT_FALSE(swipe->pressed);

    press(0, 0);
    EXPECT_FALSE(swipe->idleConfig.idleActive);
    EXPECT_EQ(swipe->idleConfig.idleTime, 0.0f);
    release();
    frames(10, 0.1f);
    EXPECT_FALSE(swipe->idleConfig.idleActive) << "a counted touch keeps startIdle from restarting it";
    EXPECT_EQ(swipe->swipeVector.x, 0.0f);

    swipe->setIdleSwipeActive(true); // switched on again by a binding: from the curve's start
    frames(3, 0.1f);
    EXPECT_NEAR(swipe->swipeVector.x, 0.01f, 1e-5f);
}

TEST_F(SwipeScene, APressOnAWidgetIsTheWidgetsAndNoDrag) {
    build();
    // A button in the middle of the screen (canvas units are pixels here), and one that is
    // switched off, which the pointer passes through to the game.
    world->build(R"({"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "referenceResolution": [800, 1600]}], "children": [
        {"name": "Buy", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
          {"type": "Button", "targetGraphic": "/Canvas/Buy#Image"}]},
        {"name": "Off", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [200, 200]},
          {"type": "Image"}, {"type": "Button", "interactable": false}]}]})");
    frame();
    press(0.0f, 0.0f);
    moveTo(0.35f, 0.0f);
    EXPECT_FALSE(swipe->mousePressed);
    release();
    EXPECT_TRUE(lists().empty());

    press(0.0f, 0.25f); // on the switched-off button
    moveTo(0.35f, 0.25f);
    EXPECT_TRUE(swipe->mousePressed);
    release();
    EXPECT_EQ(lists(), (Lists{"swipeRightPreview", "swipeRight", "swipePreviewReset"}));
}

TEST_F(SwipeScene, ArrowKeysTypedIntoAFocusedFieldLeaveTheCardAlone) {
    build();
    world->build(R"({"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "referenceResolution": [800, 1600]}], "children": [
        {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Image"},
          {"type": "Text"}, {"type": "InputField", "textComponent": "/Canvas/Name#Text"}]}]})");
    frame();
    press(0.0f, 0.0f); // a click focuses the field
    release();
    ASSERT_NE(platform::UiPointerRouter::of(*world->world).focusedField(), nullptr);
    for (int i = 0; i < 2; ++i) {
        tapKey("LeftArrow");
        frames(15);
    }
    EXPECT_TRUE(lists().empty());
    press(0.0f, 0.4f); // elsewhere: the edit ends and the keys are the game's again
    release();
    for (int i = 0; i < 2; ++i) {
        tapKey("LeftArrow");
        frames(15);
    }
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview", "swipeLeft", "swipePreviewReset"}));
}

TEST_F(SwipeScene, OverAnOpenScreenDragsAndKeysLeaveTheCardAlone) {
    build();
    world->build(
        R"({"name": "Screen", "components": [{"type": "BackDeActivate", "deactivateGO": "/Screen"}]})");
    frame();
    press(0.0f, 0.0f);
    moveTo(0.35f, 0.0f);
    EXPECT_FALSE(swipe->mousePressed);
    release();
    for (int i = 0; i < 2; ++i) {
        tapKey("LeftArrow");
        frames(15);
    }
    EXPECT_TRUE(lists().empty());
    world->world->find("/Screen")->getComponent<BackDeActivate>()->deactivate();
    for (int i = 0; i < 2; ++i) {
        tapKey("LeftArrow");
        frames(15);
    }
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview", "swipeLeft", "swipePreviewReset"}));
}

TEST_F(SwipeScene, ADragTakesOverFromAKeyboardSlideWhichDoesNotComeBackAfterTheRelease) {
    build();
    frames(200); // past the start-up positioning window
    tapKey("LeftArrow");
    frames(20); // the slide reaches its side
    press(0.0f, 0.0f);
    moveTo(0.35f, 0.0f);
    release();
    frames(5);
    EXPECT_EQ(lists(), (Lists{"swipeLeftPreview", "swipePreviewReset", "swipeRightPreview", "swipeRight",
                              "swipePreviewReset"}));
}
