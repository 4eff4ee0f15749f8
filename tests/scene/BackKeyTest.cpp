// The back key in a scene: a BackDeActivate closes its screen (the topmost first) without
// quitting and holds the card's input while open, a button's ObjectSwitch opens the screen, a
// text field's edit ends before anything quits, a BackActivate opens a menu that the same press
// neither closes nor quits, and ExitScript quits when nothing else took the key.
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
        g.build(R"({"name": "Closed", "active": false})");
        g.build(R"({"name": "Screen", "active": false, "components": [
            {"type": "BackDeActivate", "deactivateGO": "/Screen", "activateGO": "/Closed"}]})");
        g.build(R"({"name": "Table", "children": [{"name": "Open", "components": [
            {"type": "Button", "onClick": [{"call": "/Table/Open#ObjectSwitch.switchObjects"}]},
            {"type": "ObjectSwitch", "deactivateGOs": ["/Closed"], "activateGOs": ["/Screen"]}]}]})");
        g.frames(1);
    }
    bool active(const char* path) { return g.world->find(path)->activeSelf(); }
    void click(const char* path) { g.world->find(path)->getComponent<platform::Button>()->click(); }
    void back() {
        g.world->input().keyPress("Escape");
        g.frames(1);
        g.world->input().keyRelease("Escape");
        g.frames(1);
    }
    platform::UiPointerRouter& router() { return platform::UiPointerRouter::of(*g.world); }

    GameWorld g;
};

} // namespace

TEST(BackKey, ClosesTheOpenScreenAndQuitsOnlyWhenNoScreenIsOpen) {
    ScreenScene s;
    s.click("/Table/Open");
    EXPECT_TRUE(s.active("/Screen"));
    EXPECT_TRUE(s.router().screenOpen()) << "the card's input is the screen's";
    s.back();
    EXPECT_FALSE(s.active("/Screen"));
    EXPECT_TRUE(s.active("/Closed"));
    EXPECT_FALSE(s.router().screenOpen());
    EXPECT_FALSE(s.g.world->quitRequested()) << "the press closed the screen only";
    s.back();
    EXPECT_TRUE(s.g.world->quitRequested());
}

TEST(BackKey, ClosesTheScreenOpenedLastFirst) {
    ScreenScene s;
    s.g.build(R"({"name": "Detail", "active": false, "components": [
        {"type": "BackDeActivate", "deactivateGO": "/Detail"}]})");
    s.click("/Table/Open");
    s.g.world->find("/Detail")->setActive(true);
    s.back();
    EXPECT_FALSE(s.active("/Detail"));
    EXPECT_TRUE(s.active("/Screen"));
    s.back();
    EXPECT_FALSE(s.active("/Screen"));
    EXPECT_FALSE(s.g.world->quitRequested());
}

// A BackDeActivate beside the object it closes is a screen while that object is on.
TEST(BackKey, AScreenClosedBesideItsBackKeyNoLongerHoldsTheTable) {
    ScreenScene s;
    s.g.build(R"({"name": "Panel", "active": false})");
    s.g.build(R"({"name": "Keeper", "components": [
        {"type": "BackDeActivate", "deactivateGO": "/Panel"}]})");
    EXPECT_FALSE(s.router().screenOpen()) << "its panel is off";
    s.g.world->find("/Panel")->setActive(true);
    EXPECT_TRUE(s.router().screenOpen());
    s.back();
    EXPECT_FALSE(s.active("/Panel"));
    EXPECT_TRUE(s.active("/Keeper"));
    EXPECT_FALSE(s.router().screenOpen());
    EXPECT_FALSE(s.g.world->quitRequested());
}

TEST(BackKey, EndsTheEditOfATextFieldBeforeItQuits) {
    ScreenScene s;
    auto* field = s.g.build(R"({"name": "Field", "components": [{"type": "Text"},
        {"type": "InputField", "textComponent": "/Field#Text"}]})")
                      ->getComponent<platform::InputField>();
    field->activate();
    s.g.frames(1);
    ASSERT_EQ(s.router().focusedField(), field);
    s.back();
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(s.g.world->quitRequested());
    s.back();
    EXPECT_TRUE(s.g.world->quitRequested());
}

// The menu the press opens is a screen from then on: the next press closes it, and the one
// after opens it again.
TEST(BackKey, BackActivateOpensAMenuThatTheSamePressNeitherClosesNorQuits) {
    ScreenScene s;
    s.g.build(R"({"name": "Menu", "active": false, "components": [
        {"type": "BackDeActivate", "deactivateGO": "/Menu"}]})");
    s.g.build(
        R"({"name": "Pause", "components": [{"type": "BackActivate", "activateGO": "/Menu"}]})");
    s.back();
    EXPECT_TRUE(s.active("/Menu"));
    EXPECT_FALSE(s.g.world->quitRequested());
    s.back();
    EXPECT_FALSE(s.active("/Menu"));
    EXPECT_FALSE(s.g.world->quitRequested());
    s.back();
    EXPECT_TRUE(s.active("/Menu")) << "the menu, not the quit, has the table's back key";
    EXPECT_FALSE(s.g.world->quitRequested());
}
