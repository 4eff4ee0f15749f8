// Scrollbar: value and size stay within 0..1, steps snap the value (halves to even), and the
// handle's anchors cover `size` of the track at the value.
#include "platform/ui/Scrollbar.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"

using namespace holdout::platform;

namespace {
class WidgetScrollbar : public holdout::test::UiScene {};
} // namespace

TEST_F(WidgetScrollbar, ValueIsClampedAndSnappedToSteps) {
    struct Case {
        int steps;
        float in, want;
    };
    const Case cases[] = {{0, 0.3f, 0.3f},  {0, -1, 0},        {0, 1.4f, 1},
                          {5, 0.3f, 0.25f}, {5, 0.625f, 0.5f}, {5, 0.9f, 1}};
    auto* bar = add<Scrollbar>("Bar");
    for (const Case& c : cases) {
        bar->setNumberOfSteps(c.steps);
        bar->setValue(c.in);
        EXPECT_FLOAT_EQ(bar->value(), c.want) << c.in << " in " << c.steps << " steps";
    }
    bar->setSize(1.5f);
    EXPECT_EQ(bar->size(), 1.0f);
}

TEST_F(WidgetScrollbar, HandleCoversItsSizeAtTheValue) {
    GameObject* go = world.createObject("Bar");
    auto* bar = go->addComponent<Scrollbar>();
    auto* handle = add<RectTransform>("Handle", go);
    bar->handleRect = handle;
    bar->setSize(0.2f);
    bar->setValue(0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.6f);
    EXPECT_EQ(handle->anchorMax.y, 1.0f);

    bar->direction = Scrollbar::Direction::TopToBottom;
    bar->setValue(1.0f); // at the far end of a reversed bar: the bottom
    EXPECT_NEAR(handle->anchorMin.y, 0.0f, 1e-6f);
    EXPECT_NEAR(handle->anchorMax.y, 0.2f, 1e-6f);
}
