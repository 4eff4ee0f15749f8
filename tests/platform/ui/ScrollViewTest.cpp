// ScrollView: scrolling keeps the content covering the viewport, normalized positions, wheel
// steps, scrollbars that show and drive the position, content that shrinks, auto-hidden bars.
#include "platform/ui/ScrollView.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"

using namespace holdout::platform;

namespace {

// A 300 x 400 list in the middle of a 540 x 960 canvas (scale 1) whose content, pinned to the
// top of the viewport, is 1000 high: 600 units of it are hidden.
class WidgetScrollView : public holdout::test::UiScene {
protected:
    WidgetScrollView() {
        world.input().setScreenSize(540, 960);
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {540, 960};
        canvas->addComponent<RectTransform>();
        list = add<RectTransform>("List", canvas);
        list->sizeDelta = {300, 400};
        view = list->gameObject()->addComponent<ScrollView>();
        auto* viewport = add<RectTransform>("Viewport", list->gameObject());
        viewport->anchorMin = {0, 0};
        viewport->anchorMax = {1, 1};
        viewport->sizeDelta = {0, 0};
        content = add<RectTransform>("Content", viewport->gameObject());
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        view->viewport = viewport;
        view->content = content;
    }
    Scrollbar* verticalBar() {
        auto* bar = add<Scrollbar>("Scrollbar", list->gameObject());
        bar->direction = Scrollbar::Direction::BottomToTop;
        view->verticalScrollbar = bar;
        return bar;
    }
    void frame() { world.step(1.0f / 60.0f); }

    RectTransform* list = nullptr;
    RectTransform* content = nullptr;
    ScrollView* view = nullptr;
};

} // namespace

TEST_F(WidgetScrollView, ScrollingStopsWhereTheContentEdgesMeetTheViewport) {
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f); // starts at the top
    struct Step {
        float dy, position;
    };
    const Step steps[] = {{-50, 1}, {200, 400.0f / 600.0f}, {10000, 0}, {-150, 0.25f}};
    for (const Step& s : steps) {
        view->scrollBy({0, s.dy});
        EXPECT_NEAR(view->verticalNormalizedPosition(), s.position, 1e-5f) << "by " << s.dy;
    }
    view->scrollBy({100, 0}); // as wide as the viewport: no horizontal scrolling
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
    view->vertical = false;
    view->scrollBy({0, 100});
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(WidgetScrollView, NormalizedPositionAndWheelMoveTheContent) {
    view->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300.0f);
    view->setVerticalNormalizedPosition(7.0f); // clamped: the top
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);

    view->setVerticalNormalizedPosition(0.5f);
    view->scrollSensitivity = 30;
    view->scroll({0, 1}); // wheel up: toward the top
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.55f, 1e-5f);
}

TEST_F(WidgetScrollView, ScrollbarShowsThePositionAndDrivesIt) {
    Scrollbar* bar = verticalBar();
    frame();
    EXPECT_FLOAT_EQ(bar->size(), 0.4f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);

    bar->setValue(0.25f); // the player drags the bar
    frame();
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.25f, 1e-5f);

    view->scrollBy({0, 10000});
    frame();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

TEST_F(WidgetScrollView, ContentThatShrinksIsBroughtBackAndAFittingListHidesItsBar) {
    Scrollbar* bar = verticalBar();
    view->verticalScrollbarVisibility = ScrollView::ScrollbarVisibility::AutoHide;
    view->setVerticalNormalizedPosition(0);
    content->sizeDelta.y = 600; // a gap would open below the content
    frame();
    EXPECT_NEAR(content->rect().y, view->viewRect().y, 1e-3f);
    EXPECT_TRUE(bar->gameObject()->activeSelf());

    content->sizeDelta.y = 400; // exactly fits
    frame();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}
