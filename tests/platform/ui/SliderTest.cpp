// Slider: clamping to its range, whole numbers rounding halves to even, notification only when
// the value really changes, and the fill and handle anchors it drives.
#include "platform/ui/Slider.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "platform/ui/Image.hpp"

using namespace holdout::platform;

namespace {

class WidgetSlider : public holdout::test::UiScene {
protected:
    // Records both notification paths: the designer list and the code-level listeners.
    void listen(Slider* s) {
        s->onValueChanged.addListener([this] { ++designerCalls; });
        s->valueChanged.subscribe([this](float v) { heard.push_back(v); });
    }
    int designerCalls = 0;
    std::vector<float> heard;
};

} // namespace

TEST_F(WidgetSlider, ValueIsClampedToTheRangeAndRoundedHalfEvenWhenWhole) {
    struct Case {
        bool whole;
        float in, want;
    };
    const Case cases[] = {
        {false, 4.5f, 4.5f}, {false, -3, 0},  {false, 12, 10}, {true, 2.5f, 2},
        {true, 3.5f, 4},     {true, 7.6f, 8}, {true, 11, 10},
    };
    auto* s = add<Slider>("Slider");
    s->setMaxValue(10);
    for (const Case& c : cases) {
        s->setWholeNumbers(c.whole);
        s->setValue(c.in);
        EXPECT_EQ(s->value(), c.want) << c.in << (c.whole ? " whole" : "");
    }
}

TEST_F(WidgetSlider, NotifiesOnlyWhenTheValueChanges) {
    auto* s = add<Slider>("Slider");
    listen(s);
    s->setValue(0.5f);
    s->setValue(0.5f); // same value
    s->setValue(1.0f);
    s->setValue(3.0f); // clamps to the value it already has
    s->setValueWithoutNotify(0.2f);
    EXPECT_EQ(designerCalls, 2);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(s->value(), 0.2f);

    s->setMaxValue(0.1f); // a narrower range moves the value, and says so
    EXPECT_FLOAT_EQ(s->value(), 0.1f);
    EXPECT_EQ(designerCalls, 3);
}

TEST_F(WidgetSlider, FillAndHandleFollowTheNormalizedValueAlongTheDirection) {
    GameObject* root = world.createObject("Slider");
    auto* s = root->addComponent<Slider>();
    auto* fill = add<RectTransform>("Fill", root);
    auto* handle = add<RectTransform>("Handle", root);
    s->fillRect = fill;
    s->handleRect = handle;
    s->setMinValue(0);
    s->setMaxValue(100);

    s->setValue(25);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
    EXPECT_EQ(fill->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(fill->anchorMax, (Vector2{0.25f, 1}));
    EXPECT_EQ(handle->anchorMin, (Vector2{0.25f, 0}));

    s->direction = Slider::Direction::TopToBottom;
    s->setValue(75);
    EXPECT_EQ(fill->anchorMin, (Vector2{0, 0.25f}));
    EXPECT_EQ(fill->anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(handle->anchorMax, (Vector2{1, 0.25f}));

    // A Filled image shows the value by its fill amount instead of being stretched.
    auto* bar = fill->gameObject()->addComponent<Image>();
    bar->type = ImageType::Filled;
    s->setValue(40);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
}
