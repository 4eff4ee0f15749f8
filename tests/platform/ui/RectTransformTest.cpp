// RectTransform layout: point and stretched anchors against a parent rectangle, and the chain
// from a root canvas (screen over scale factor) down through objects without a RectTransform.
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"

using namespace holdout::platform;

namespace {

// Compares field by field, so a failure names the edge or extent that is off; EXPECT_FLOAT_EQ
// allows a few units in the last place for rounding in the layout arithmetic.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

class RectTransformLayout : public holdout::test::UiScene {};

} // namespace

TEST_F(RectTransformLayout, AnchorsPivotAndOffsetsResolveAgainstTheParent) {
    struct Case {
        const char* what;
        // Size is the anchor span plus sizeDelta. The pivot's fraction along that span, moved by
        // position, is where the widget's own pivot lands. Y grows upward, so the top bar starts
        // at 1920 - 150 = 1770.
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect parent, want;
    };
    const Rect screen{0, 0, 1080, 1920};
    // clang-format off
    const Case cases[] = {
        // what                                     anchorMin     anchorMax     pivot         position   sizeDelta   parent              want
        {"centred point",                           {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},    {100, 100}, screen,             {490, 910, 100, 100}},
        {"lower-left point",                        {0, 0},       {0, 0},       {0, 0},       {10, 20},  {200, 50},  screen,             {10, 20, 200, 50}},
        {"upper-right point, pivot in its corner",  {1, 1},       {1, 1},       {1, 1},       {-10, -10},{100, 40},  screen,             {970, 1870, 100, 40}},
        {"stretched with a margin",                 {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},    {-40, -40}, screen,             {20, 20, 1040, 1880}},
        {"top bar stretched across",                {0, 1},       {1, 1},       {0.5f, 1},    {0, 0},    {0, 150},   screen,             {0, 1770, 1080, 150}},
        {"middle half of an offset parent, nudged", {0.25f, 0},   {0.75f, 1},   {0.5f, 0.5f}, {5, 0},    {0, 0},     {100, 200, 400, 300}, {205, 200, 200, 300}},
        {"stretched, pivot in the upper-left",      {0, 0},       {1, 1},       {0, 1},       {30, -30}, {-60, -60}, {0, 0, 200, 100},   {30, 30, 140, 40}},
    };
    // clang-format on
    auto* rt = add<RectTransform>("Widget");
    // One widget serves all the cases, so each must set all five layout fields or it would inherit
    // values from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        // rectIn takes the parent rectangle directly, so no canvas is needed. For the nudged case
        // the anchors span x 200 to 400, the pivot lands at 300 + 5 = 305, and half the width of
        // 200 puts the left edge at 205.
        expectRect(rt->rectIn(c.parent), c.want);
    }
}

TEST_F(RectTransformLayout, RootCanvasCoversTheScreenInCanvasUnitsAndChildrenNest) {
    world.input().setScreenSize(540, 960);
    GameObject* root = world.createObject("Canvas");
    auto* canvas = root->addComponent<Canvas>();
    // Half the reference size on screen gives a scale factor of 0.5, so 540 x 960 pixels become
    // 1080 x 1920 canvas units.
    canvas->referenceResolution = {1080, 1920};
    auto* rootRect = root->addComponent<RectTransform>();
    rootRect->sizeDelta = {5, 5}; // ignored: a root canvas is sized by the screen

    auto* panel = add<RectTransform>("Panel", root);
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    // With the default centred pivot and no offset, the 100 units come off evenly, 50 on each
    // side.
    panel->sizeDelta = {-100, -100};
    GameObject* group = world.createObject("Group", panel->gameObject()); // no RectTransform
    auto* badge = add<RectTransform>("Badge", group);
    badge->anchorMin = badge->anchorMax = {1, 0};
    badge->pivot = {1, 0};
    badge->sizeDelta = {80, 60};

    expectRect(rootRect->rect(), {0, 0, 1080, 1920});
    expectRect(panel->rect(), {50, 50, 980, 1820});
    // The lookup skips Group and finds the nearest ancestor that has a RectTransform.
    EXPECT_EQ(badge->parentTransform(), panel);
    // The panel's lower-right corner is (50 + 980, 50); the badge's matching pivot puts its left
    // edge at 1030 - 80 = 950.
    expectRect(badge->rect(), {950, 50, 80, 60});
}

TEST_F(RectTransformLayout, WithoutCanvasTheTopWidgetIsLaidOutInScreenPixels) {
    world.input().setScreenSize(300, 200);
    auto* rt = add<RectTransform>("Loose");
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // With no canvas above it, the parent rectangle is the screen itself, unscaled.
    expectRect(rt->parentRect(), {0, 0, 300, 200});
    expectRect(rt->rect(), {0, 0, 300, 200});
}
