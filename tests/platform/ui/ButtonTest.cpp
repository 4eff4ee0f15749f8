// Button: a click invokes onClick only while the button is interactable, its object active in
// the hierarchy and the component enabled; the disabled look follows the same rule.
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include "UiScene.hpp"
#include "platform/ui/Toggle.hpp"

using namespace holdout::platform;

namespace {
class WidgetButton : public holdout::test::UiScene {};
} // namespace

TEST_F(WidgetButton, ClickFiresOnlyWhenUsable) {
    struct Case {
        bool interactable, parentActive, enabled, fires;
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        GameObject* panel = world.createObject("Panel");
        auto* button = add<Button>("Consume", panel);
        int clicks = 0;
        button->onClick.addListener([&] { ++clicks; });
        button->setInteractable(c.interactable);
        button->setEnabled(c.enabled);
        panel->setActive(c.parentActive);

        button->click();
        EXPECT_EQ(clicks, c.fires ? 1 : 0) << "interactable " << c.interactable << " active "
                                           << c.parentActive << " enabled " << c.enabled;
        EXPECT_EQ(button->tint() == button->disabledColor, !c.fires);
    }
}

TEST_F(WidgetButton, DesignerBindingsRunInOrderAndCanSwitchTheButtonOff) {
    // The button toggles the switch, then makes itself non-interactable through its base type.
    auto data = parseJson(R"({"name": "Ui", "children": [
        {"name": "Ok", "components": [{"type": "Button", "onClick": [
            {"call": "/Ui/Sound#Toggle.click"},
            {"call": "/Ui/Ok#Selectable.setInteractable", "arg": false}]}]},
        {"name": "Sound", "components": [{"type": "Toggle"}]}]})");
    ASSERT_TRUE(data);
    GameObject* ui = world.instantiate(*data, nullptr, "ui.json");
    ASSERT_NE(ui, nullptr);
    auto* button = ui->find("Ok")->getComponent<Button>();
    auto* toggle = ui->find("Sound")->getComponent<Toggle>();
    ASSERT_TRUE(button && toggle);
    ASSERT_EQ(button->onClick.size(), 2u);

    button->click();
    button->click();
    EXPECT_TRUE(toggle->isOn()); // flipped once: the second click found the button switched off
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(world.log().count(LogLevel::error), 0u);
}
