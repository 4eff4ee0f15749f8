// Canvas scaling: the logarithmic blend of width and height ratios, Expand and Shrink, and the
// canvas area.
#include "platform/ui/Canvas.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"

using namespace holdout::platform;

namespace {
class CanvasScaling : public holdout::test::UiScene {};
} // namespace

TEST_F(CanvasScaling, BlendsWidthAndHeightRatiosLogarithmically) {
    struct Case {
        int w, h;
        float match, want;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0.5f},      // same aspect as the reference: plain ratio
        {1080, 1920, 0.5f, 1.0f},    // the reference itself
        {1080, 1080, 0.5f, 0.75f},   // square screen: sqrt(1 * 0.5625)
        {1080, 1080, 0.0f, 1.0f},    // width only
        {1080, 1080, 1.0f, 0.5625f}, // height only
        {2160, 960, 0.5f, 1.0f},     // twice as wide, half as high: the ratios cancel
        {1080, 1080, 3.0f, 0.5625f}, // a match outside 0..1 acts as its nearest end
    };
    auto* canvas = add<Canvas>("Canvas");
    canvas->referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(c.w, c.h), c.want, 1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST_F(CanvasScaling, DegenerateSizesDrawUnscaledAndTheAreaIsTheScreenOverTheFactor) {
    auto* canvas = add<Canvas>("Canvas");
    canvas->referenceResolution = {1080, 1920};
    EXPECT_EQ(canvas->scaleFactor(0, 960), 1.0f);
    canvas->referenceResolution = {0, 1920};
    EXPECT_EQ(canvas->scaleFactor(540, 960), 1.0f);

    canvas->referenceResolution = {1080, 1920};
    Rect area = canvas->area(540, 960);
    EXPECT_FLOAT_EQ(area.width, 1080);
    EXPECT_FLOAT_EQ(area.height, 1920);
    area = canvas->area(1080, 1080);
    EXPECT_FLOAT_EQ(area.width, 1440);
    EXPECT_FLOAT_EQ(area.height, 1440);
}

TEST_F(CanvasScaling, ExpandKeepsTheReferenceOnScreenAndShrinkFillsTheScreen) {
    struct Case {
        Canvas::ScreenMatchMode mode;
        int w, h;
        float want;
    };
    using M = Canvas::ScreenMatchMode;
    const Case cases[] = {
        {M::Expand, 900, 600, 0.3125f},  // landscape: the height decides, the card fits
        {M::Expand, 540, 1200, 0.5f},    // a tall phone: the width decides
        {M::Shrink, 900, 600, 0.8333333f},
        {M::Shrink, 540, 1200, 0.625f},
        {M::Expand, 540, 960, 0.5f},     // the reference's aspect: every mode agrees
    };
    auto* canvas = add<Canvas>("Canvas");
    canvas->referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        canvas->screenMatchMode = c.mode;
        EXPECT_NEAR(canvas->scaleFactor(c.w, c.h), c.want, 1e-5f) << c.w << "x" << c.h;
        Rect area = canvas->area(c.w, c.h);
        if (c.mode == M::Expand) EXPECT_TRUE(area.width >= 1080 - 0.01f && area.height >= 1920 - 0.01f);
        else EXPECT_TRUE(area.width <= 1080 + 0.01f && area.height <= 1920 + 0.01f);
    }
}
