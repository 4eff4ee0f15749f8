// KeyboardFocus: Tab and Shift+Tab walk the usable widgets in reading order and wrap, Return
// and Space click the focused one and the game does not see the key, an open screen keeps the
// focus to itself and gives it back to the opening button when it closes, the arrows step a
// focused slider in a screen (and on the table stay the game's and put the focus away), up and
// down scroll a screen's list, and a pointer press puts the focus away.
#include "platform/ui/KeyboardFocus.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ModalScreen.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiPointerRouter.hpp"

using namespace holdout::platform;

namespace {

class ClosingScreen final : public ModalScreen {
public:
    void backKey() override { gameObject()->setActive(false); }
};

// Game code reading keys raw, as the card's swipe and the fallen camp's Return do.
class KeyReader final : public Component {
public:
    std::vector<std::string> seen;
    void update() override {
        for (const char* k : {"Return", "Space", "Tab", "LeftArrow", "RightArrow", "DownArrow"})
            if (world()->input().keyDown(k)) seen.emplace_back(k);
    }
};

class Focus : public holdout::test::UiScene {
protected:
    Focus() {
        world.input().setScreenSize(540, 960);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {540, 960};
        canvas->addComponent<RectTransform>();
        reader = add<KeyReader>("Game");
    }

    GameObject* panel(const std::string& name, GameObject* parent, Rect r) {
        auto* rt = add<RectTransform>(name, parent);
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        rt->gameObject()->addComponent<Image>();
        return rt->gameObject();
    }
    Button* button(const std::string& name, GameObject* parent, Rect r) {
        auto* b = panel(name, parent, r)->addComponent<Button>();
        b->onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }

    void frame() { world.step(1.0f / 60.0f); }
    void key(const std::string& name) {
        world.input().keyPress(name);
        frame();
        world.input().keyRelease(name);
        frame();
    }
    void shiftTab() {
        world.input().keyPress("LeftShift");
        key("Tab");
        world.input().keyRelease("LeftShift");
        frame();
    }
    std::string focused() {
        Selectable* s = UiPointerRouter::of(world).keyboardFocus().focused();
        return s ? s->gameObject()->name : "";
    }

    GameObject* canvas = nullptr;
    KeyReader* reader = nullptr;
    std::vector<std::string> clicks;
};

} // namespace

TEST_F(Focus, TabWalksTheUsableWidgetsInReadingOrderAndShiftTabGoesBack) {
    // Made out of reading order on purpose: the tree's order is not the order on screen.
    button("Bottom", canvas, {100, 100, 200, 80});
    button("TopRight", canvas, {300, 800, 200, 80});
    button("TopLeft", canvas, {20, 810, 200, 60}); // a little lower, still the same row
    button("Off", canvas, {100, 400, 200, 80})->interactable = false;
    button("Hidden", canvas, {100, 500, 200, 80})->gameObject()->setActive(false);
    frame();
    EXPECT_EQ(focused(), "") << "no focus shows before a key asks for it";
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        key("Tab");
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"TopLeft", "TopRight", "Bottom", "TopLeft"}));
    shiftTab();
    EXPECT_EQ(focused(), "Bottom");
    EXPECT_TRUE(reader->seen.empty()) << "Tab is the interface's";
}

TEST_F(Focus, ReturnAndSpaceClickTheFocusedWidgetOnlyWhileTheFocusShows) {
    button("Ok", canvas, {100, 100, 200, 80});
    frame();
    key("Return"); // no focus yet: the key is the game's
    EXPECT_TRUE(clicks.empty());
    key("Tab");
    key("Return");
    key("Space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Ok"}));
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Return"}))
        << "a key that clicked goes no further";
    // The mouse takes over: the focus goes away and Return is the game's again.
    world.input().pointerPress({500, 900});
    frame();
    world.input().pointerRelease({500, 900});
    frame();
    EXPECT_EQ(focused(), "");
    key("Return");
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(reader->seen.size(), 2u);
}

TEST_F(Focus, AnOpenScreenKeepsTheFocusAndGivesItBackWhenItCloses) {
    // The table's buttons first: the screen is drawn over them.
    button("Left", canvas, {20, 20, 100, 80});
    Button* open = button("Open", canvas, {300, 20, 100, 80});
    GameObject* screen = panel("Screen", canvas, {0, 0, 540, 960});
    screen->addComponent<ClosingScreen>();
    button("First", screen, {50, 700, 200, 80});
    button("Second", screen, {50, 500, 200, 80});
    screen->setActive(false);
    open->onClick.addListener([screen] { screen->setActive(true); });
    frame();
    key("Tab");
    key("Tab");
    ASSERT_EQ(focused(), "Open");
    key("Return");
    EXPECT_EQ(focused(), "First") << "the screen opened by the keyboard takes the focus";
    std::vector<std::string> walked;
    for (int i = 0; i < 3; ++i) {
        key("Tab");
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Second", "First", "Second"}))
        << "nothing under the open screen takes the focus";
    key("DownArrow"); // in a screen the arrows move the focus too
    EXPECT_EQ(focused(), "First");
    key("Escape");
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(focused(), "Open") << "back on the button that opened the screen";
    EXPECT_TRUE(reader->seen.empty());
}

TEST_F(Focus, ArrowsStepAFocusedSliderInAScreenAndStayTheGamesOnTheTable) {
    GameObject* screen = panel("Screen", canvas, {0, 0, 540, 960});
    screen->addComponent<ClosingScreen>();
    auto* slider = panel("Volume", screen, {50, 500, 400, 40})->addComponent<Slider>();
    slider->setValue(0.5f);
    auto* whole = panel("Count", screen, {50, 300, 400, 40})->addComponent<Slider>();
    whole->setMaxValue(3);
    whole->setWholeNumbers(true);
    frame();
    key("RightArrow"); // no focus shows yet: the screen's own keys may want the arrows
    EXPECT_EQ(focused(), "");
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    key("Tab");
    ASSERT_EQ(focused(), "Volume");
    key("RightArrow");
    key("RightArrow");
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    key("LeftArrow");
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    key("DownArrow"); // across a horizontal slider: on to the next widget
    EXPECT_EQ(focused(), "Count");
    key("RightArrow");
    EXPECT_FLOAT_EQ(whole->value(), 1.0f) << "a whole-number slider moves at least a step";
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"RightArrow"}));

    key("Escape");
    button("Table", canvas, {100, 100, 200, 80});
    frame();
    key("Tab");
    ASSERT_EQ(focused(), "Table");
    key("RightArrow");
    key("DownArrow");
    EXPECT_EQ(focused(), "") << "playing the card puts the focus away";
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"RightArrow", "RightArrow", "DownArrow"}))
        << "on the table the arrows answer the card";
}

TEST_F(Focus, UpAndDownReadAScreensListWithOrWithoutAFocus) {
    // A 200-unit view over 1000 units of content pinned to its top, and the screen's back button.
    GameObject* screen = panel("Screen", canvas, {0, 0, 540, 960});
    screen->addComponent<ClosingScreen>();
    GameObject* list = panel("List", screen, {100, 300, 200, 200});
    auto* view = list->addComponent<ScrollView>();
    auto* content = add<RectTransform>("Content", list);
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    view->content = content;
    view->horizontal = false;
    button("Back", screen, {100, 100, 200, 80});
    frame();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
    key("DownArrow");
    key("DownArrow");
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f - 100.0f / 800.0f, 1e-4f)
        << "two steps of a quarter view each";
    key("UpArrow");
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f - 50.0f / 800.0f, 1e-4f);
    key("Tab");
    key("DownArrow"); // the focus on the button: the arrows still read the list
    EXPECT_EQ(focused(), "Back");
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f - 100.0f / 800.0f, 1e-4f);
    EXPECT_TRUE(reader->seen.empty());
}

TEST_F(Focus, AWidgetDrawnOverTheOpenScreenTakesTheFocusAndOneUnderItDoesNot) {
    button("Under", canvas, {20, 20, 100, 80});
    GameObject* screen = panel("Screen", canvas, {0, 0, 540, 960});
    screen->addComponent<ClosingScreen>();
    button("OnScreen", screen, {50, 700, 200, 80});
    button("Over", canvas, {50, 300, 200, 80}); // a later sibling: drawn over the screen
    frame();
    std::vector<std::string> walked;
    for (int i = 0; i < 3; ++i) {
        key("Tab");
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"OnScreen", "Over", "OnScreen"}));
}
