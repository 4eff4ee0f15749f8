// UiPointerRouter: the pointer, wheel and typed text of a World's Input reach the widget under
// the pointer through World::step: clicks need a press and a release on the same usable
// widget, the topmost graphic wins, sliders follow drags, scroll views drag, scroll and hide
// their content outside the viewport, and a focused input field takes typing.
#include "platform/ui/UiPointerRouter.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

using namespace holdout::platform;

namespace {

// A 540 x 960 screen and canvas of the same reference size, so pixels and canvas units agree.
class UiPointerRouting : public holdout::test::UiScene {
protected:
    UiPointerRouting() {
        world.input().setScreenSize(540, 960);
        canvas = makeCanvas("Canvas", 0);
    }

    GameObject* makeCanvas(const std::string& name, int sortingOrder) {
        GameObject* root = world.createObject(name);
        auto* c = root->addComponent<Canvas>();
        c->referenceResolution = {540, 960};
        c->sortingOrder = sortingOrder;
        root->addComponent<RectTransform>();
        return root;
    }

    // An object with an image covering `r` (lower-left corner and size) of its parent.
    GameObject* panel(const std::string& name, GameObject* parent, Rect r) {
        auto* rt = add<RectTransform>(name, parent);
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        rt->gameObject()->addComponent<Image>();
        return rt->gameObject();
    }

    Button* button(const std::string& name, GameObject* parent, Rect r, int* clicks) {
        auto* b = panel(name, parent, r)->addComponent<Button>();
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    void frame() { world.step(1.0f / 60.0f); }
    void press(Vector2 at) {
        world.input().pointerPress(at);
        frame();
    }
    void moveTo(Vector2 at) {
        world.input().pointerMove(at);
        frame();
    }
    void release(Vector2 at) {
        world.input().pointerRelease(at);
        frame();
    }
    void tap(Vector2 at) {
        press(at);
        release(at);
    }
    void keyPress(const std::string& name) {
        world.input().keyPress(name);
        frame();
        world.input().keyRelease(name);
    }

    GameObject* canvas = nullptr;
};

} // namespace

TEST_F(UiPointerRouting, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        Vector2 pressAt, releaseAt;
        int clicks;
    };
    const Case cases[] = {
        {{150, 150}, {150, 150}, 1}, // a tap
        {{110, 110}, {190, 190}, 1}, // moved, still on the button
        {{150, 150}, {400, 400}, 0}, // released elsewhere
        {{400, 400}, {150, 150}, 0}, // pressed elsewhere
    };
    for (const Case& c : cases) {
        int clicks = 0;
        Button* b = button("Ok", canvas, {100, 100, 100, 100}, &clicks);
        press(c.pressAt);
        EXPECT_EQ(b->pressed(), c.pressAt.x < 200);
        world.input().pointerMove({300, 300}); // wandering off and back does not matter
        frame();
        release(c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.pressAt.x << " -> " << c.releaseAt.x;
        EXPECT_FALSE(b->pressed());
        b->gameObject()->destroy();
        frame();
    }
}

TEST_F(UiPointerRouting, TheTopmostCatchingGraphicWins) {
    int below = 0, above = 0, overlay = 0;
    button("Below", canvas, {100, 100, 200, 200}, &below);
    Button* top = button("Above", canvas, {150, 150, 200, 200}, &above);
    // A canvas of a higher sorting order is above, though first among the roots, but only
    // where it has a graphic: the right edge of the screen.
    GameObject* popup = makeCanvas("Popup", 5);
    popup->setSiblingIndex(0);
    button("Overlay", popup, {500, 0, 40, 960}, &overlay);

    tap({200, 200}); // both buttons: the later sibling is drawn above
    tap({120, 120}); // only the one below
    top->gameObject()->getComponent<Image>()->raycastTarget = false;
    tap({200, 200}); // the upper image lets the pointer through
    top->gameObject()->getComponent<Image>()->raycastTarget = true;
    top->gameObject()->setActive(false);
    tap({200, 200});
    button("Under the popup", canvas, {450, 450, 80, 80}, &below);
    tap({520, 500});

    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 3);
    EXPECT_EQ(overlay, 1);
}

TEST_F(UiPointerRouting, RotatedAndScaledWidgetsAreHitWhereDrawn) {
    // 200 x 20 from (300, 300), turned a quarter counter-clockwise about that corner: it now
    // covers x 280..300, y 300..500. A second one is doubled about its corner (100, 600).
    int turnedClicks = 0, scaledClicks = 0;
    Button* turned = button("Turned", canvas, {300, 300, 200, 20}, &turnedClicks);
    turned->gameObject()->transform.rotation.z = 90;
    Button* scaled = button("Scaled", canvas, {100, 600, 50, 50}, &scaledClicks);
    scaled->gameObject()->transform.scale = {2, 2, 1};

    tap({450, 310}); // where it lay before turning
    tap({290, 300 + 1});
    tap({290, 480});
    tap({190, 690}); // outside 50 x 50, inside 100 x 100
    EXPECT_EQ(turnedClicks, 2);
    EXPECT_EQ(scaledClicks, 1);
}

TEST_F(UiPointerRouting, UnusableButtonsAreNotClickedAndBlockWhatIsBelow) {
    int below = 0, disabled = 0;
    button("Below", canvas, {100, 100, 200, 200}, &below);
    Button* off = button("Off", canvas, {100, 100, 200, 200}, &disabled);
    off->setInteractable(false);
    press({150, 150});
    EXPECT_FALSE(off->pressed());
    release({150, 150});
    off->setInteractable(true);
    off->setEnabled(false);
    tap({150, 150});
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(below, 0);
}

TEST_F(UiPointerRouting, SliderAndScrollbarFollowTheDrag) {
    // Track from x 100 to 300; the handle travels over the whole slider.
    auto* slider = panel("Slider", canvas, {100, 100, 200, 20})->addComponent<Slider>();
    auto* handle = add<RectTransform>("Handle", slider->gameObject());
    slider->handleRect = handle;
    slider->setMaxValue(10);
    struct Step {
        Vector2 at;
        float value;
    };
    press({150, 110});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    const Step steps[] = {
        {{250, 60}, 7.5f}, {{900, 110}, 10.0f}, {{0, 110}, 0.0f}, {{200, 110}, 5.0f}};
    for (const Step& s : steps) {
        moveTo(s.at);
        EXPECT_NEAR(slider->value(), s.value, 1e-4f) << s.at.x;
    }
    release({200, 110});
    moveTo({300, 110}); // released: no longer follows
    EXPECT_NEAR(slider->value(), 5.0f, 1e-4f);

    // A scrollbar from y 400 to 600 whose handle is a fifth of it, top to bottom: the handle's
    // middle goes to the pointer.
    auto* bar = panel("Bar", canvas, {400, 400, 20, 200})->addComponent<Scrollbar>();
    bar->handleRect = add<RectTransform>("Handle", bar->gameObject());
    bar->direction = Scrollbar::Direction::TopToBottom;
    bar->setSize(0.2f);
    press({410, 580}); // 20 below the top: the handle's top end at the top
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
    moveTo({410, 500});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    release({410, 500});
}

namespace {

// A 200 x 200 viewport at (100, 100) and content 200 x 1000 pinned to its top (y -700..300),
// holding a button at its top (y 250..300) and one below the viewport (y 0..80).
class UiPointerScrolling : public UiPointerRouting {
protected:
    UiPointerScrolling() {
        GameObject* list = panel("List", canvas, {100, 100, 200, 200});
        view = list->addComponent<ScrollView>();
        content = add<RectTransform>("Content", list);
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        view->content = content;
        view->horizontal = false;
        content->gameObject()->addComponent<Image>(); // the list's background catches drags
        first = button("First", content->gameObject(), {0, 950, 200, 50}, &firstClicks);
        button("Hidden", content->gameObject(), {0, 700, 200, 80}, &hiddenClicks);
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    Button* first = nullptr;
    int firstClicks = 0, hiddenClicks = 0;
};

} // namespace

TEST_F(UiPointerScrolling, DraggingMovesTheContentAndCancelsTheClick) {
    press({200, 275});  // on the first button
    moveTo({200, 280}); // below the threshold: still a press
    EXPECT_TRUE(first->pressed());
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
    moveTo({200, 355});
    EXPECT_FALSE(first->pressed());
    EXPECT_NEAR(content->anchoredPosition.y, 80.0f, 1e-3f); // from the press, threshold included
    moveTo({200, 275});
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    release({200, 275}); // over the button again, but this was a scroll
    EXPECT_EQ(firstClicks, 0);
}

TEST_F(UiPointerScrolling, WheelScrollsTheViewUnderThePointer) {
    view->scrollSensitivity = 40;
    world.input().pointerMove({200, 200});
    world.input().wheel({0, -2}); // toward the bottom of the content
    frame();
    EXPECT_NEAR(content->anchoredPosition.y, 80.0f, 1e-3f);
    world.input().pointerMove({450, 450});
    world.input().wheel({0, -2}); // not over the view
    frame();
    EXPECT_NEAR(content->anchoredPosition.y, 80.0f, 1e-3f);
}

TEST_F(UiPointerScrolling, ContentOutsideTheViewportCatchesNothing) {
    // A button drawn below the list, where the hidden button lies outside the viewport: the
    // pointer reaches it through the content that is not shown there.
    int outside = 0;
    button("Outside", canvas, {150, 0, 100, 90}, &outside)->gameObject()->setSiblingIndex(0);
    tap({200, 50});
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(outside, 1);
    view->setVerticalNormalizedPosition(0.75f); // the hidden button now at y 200..280
    tap({200, 240});
    EXPECT_EQ(hiddenClicks, 1);
    EXPECT_EQ(outside, 1);
}

TEST_F(UiPointerRouting, FocusedFieldTakesTypingUntilReturn) {
    auto* field = panel("Name", canvas, {100, 100, 300, 50})->addComponent<InputField>();
    field->textComponent = add<Text>("Label", field->gameObject());
    std::vector<std::string> ended;
    field->endEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    field->setText("Jo");

    world.input().typeText("x");
    frame(); // not focused: ignored
    tap({200, 120});
    ASSERT_TRUE(field->focused());
    EXPECT_EQ(UiPointerRouter::of(world).focusedField(), field);
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_TRUE(world.input().textEntryActive());

    world.input().typeText("hn");
    frame();
    keyPress("LeftArrow");
    keyPress("LeftArrow");
    keyPress("Backspace"); // "Jo|hn": the o goes
    keyPress("Delete");    // "J|hn": then the h after the caret
    world.input().typeText("é");
    frame();
    EXPECT_EQ(field->text(), "Jén");
    EXPECT_TRUE(ended.empty());
    keyPress("Return");
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, std::vector<std::string>{"Jén"});
    world.input().typeText("z");
    frame();
    EXPECT_EQ(field->text(), "Jén");
    EXPECT_FALSE(world.input().textEntryActive());
}

TEST_F(UiPointerRouting, PressingElsewhereEndsTheEditAndAnotherFieldTakesOver) {
    auto* a = panel("A", canvas, {100, 100, 300, 50})->addComponent<InputField>();
    auto* b = panel("B", canvas, {100, 300, 300, 50})->addComponent<InputField>();
    int endsA = 0;
    a->endEdit.subscribe([&](const std::string&) { ++endsA; });
    tap({200, 120});
    tap({200, 120}); // tapping the field being edited keeps it
    EXPECT_EQ(endsA, 0);
    tap({200, 600});
    EXPECT_EQ(endsA, 1);
    EXPECT_FALSE(a->focused());
    a->activate(); // focused by code
    tap({200, 320});
    EXPECT_EQ(endsA, 2);
    EXPECT_TRUE(b->focused());
    EXPECT_FALSE(a->focused());
}
