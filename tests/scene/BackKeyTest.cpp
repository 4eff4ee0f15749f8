// The back key: it closes the open screen (BackDeActivate) without quitting, ends the edit of a
// text field without quitting, quits when neither takes it, and a button's ObjectSwitch opens
// the screen.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/UiPointerRouter.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

struct ScreenScene {
    ScreenScene() {
        g.build(R"({"name": "Exit", "components": [{"type": "ExitScript"}]})");
        g.build(R"({"name": "Input"})");
        g.build(R"({"name": "Screen", "active": false, "components": [
            {"type": "BackDeActivate", "deactivateGO": "/Screen", "activateGO": "/Input"}]})");
        g.build(R"({"name": "Table", "children": [{"name": "Open", "components": [
            {"type": "Button", "onClick": [{"call": "/Table/Open#ObjectSwitch.switchObjects"}]},
            {"type": "ObjectSwitch", "deactivateGOs": ["/Input"], "activateGOs": ["/Screen"]}]}]})");
        g.frames(1);
    }
    bool open(const char* path) { return g.world->find(path)->activeSelf(); }
    void back() {
        g.world->input().keyPress("Escape");
        g.frames(1);
        g.world->input().keyRelease("Escape");
        g.frames(1);
    }

    GameWorld g;
};

} // namespace

TEST(BackKey, ClosesTheOpenScreenAndQuitsOnlyWhenNoScreenIsOpen) {
    ScreenScene s;
    s.g.world->find("/Table/Open")->getComponent<platform::Button>()->click();
    EXPECT_TRUE(s.open("/Screen"));
    EXPECT_FALSE(s.open("/Input"));
    s.back();
    EXPECT_FALSE(s.open("/Screen"));
    EXPECT_TRUE(s.open("/Input"));
    EXPECT_FALSE(s.g.world->quitRequested()) << "the press closed the screen only";
    s.back();
    EXPECT_TRUE(s.g.world->quitRequested());
}

TEST(BackKey, EndsTheEditOfATextFieldBeforeItQuits) {
    ScreenScene s;
    auto* field = s.g.build(R"({"name": "Field", "components": [{"type": "Text"},
        {"type": "InputField", "textComponent": "/Field#Text"}]})")
                      ->getComponent<platform::InputField>();
    field->activate();
    s.g.frames(1);
    ASSERT_EQ(s.g.world->pointerRouter().focusedField(), field);
    s.back();
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(s.g.world->quitRequested());
    s.back();
    EXPECT_TRUE(s.g.world->quitRequested());
}
