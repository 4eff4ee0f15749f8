// Toggle: one notification per real change, none without notify, a tap that only works while
// the toggle can be used, and the checkmark shown while on.
#include "platform/ui/Toggle.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "platform/ui/Image.hpp"

using namespace holdout::platform;

namespace {
class WidgetToggle : public holdout::test::UiScene {};
} // namespace

TEST_F(WidgetToggle, NotifiesOncePerChangeWithTheNewState) {
    auto* t = add<Toggle>("Sound");
    int designerCalls = 0;
    std::vector<bool> heard;
    t->onValueChanged.addListener([&] { ++designerCalls; });
    t->valueChanged.subscribe([&](bool on) { heard.push_back(on); });

    t->setIsOn(true);
    t->setIsOn(true);               // no change
    t->setIsOnWithoutNotify(false); // silent change
    t->setIsOn(false);              // already off: no change
    t->click();
    EXPECT_EQ(designerCalls, 2);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_TRUE(t->isOn());
}

TEST_F(WidgetToggle, TapIsIgnoredWhileNotInteractableAndTheCheckmarkFollowsTheState) {
    GameObject* go = world.createObject("Sound");
    auto* t = go->addComponent<Toggle>();
    auto* check = add<Image>("Checkmark", go);
    t->graphic = check;

    t->setInteractable(false);
    t->click();
    EXPECT_FALSE(t->isOn());
    t->setInteractable(true);
    t->click();
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(check->canvasAlpha(), 1.0f);
    t->setIsOnWithoutNotify(false);
    EXPECT_EQ(check->canvasAlpha(), 0.0f);
}
