// Modal screens: opening and closing by activation with their event lists, the back key that
// closes the topmost open screen and never reaches the game, and the pointer and keys that
// belong to the interface while a screen is open.
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/ModalScreen.hpp"
#include "platform/ui/UiPointerRouter.hpp"

using namespace holdout::platform;

namespace {

// Game code that reads the back key raw, as the default game's quit does.
class BackKeyReader final : public Component {
public:
    int seen = 0;
    void update() override {
        if (world()->input().keyDown(KeyCode::Escape)) ++seen;
    }
};

class Screens : public holdout::test::UiScene {
protected:
    Screens() {
        game = add<BackKeyReader>("Game");
        first = screen("First");
        second = screen("Second");
    }
    ModalScreen* screen(const std::string& name) {
        GameObject* object = world.createObject(name);
        auto* s = object->addComponent<ModalScreen>();
        s->OnOpen.addListener([this, name] { events.push_back(name + " open"); });
        s->OnClose.addListener([this, name] { events.push_back(name + " close"); });
        object->setActive(false);
        return s;
    }
    void back() {
        world.input().keyPress("Escape");
        world.step(1.0f / 60.0f);
        world.input().keyRelease("Escape");
        world.step(1.0f / 60.0f);
    }

    BackKeyReader* game = nullptr;
    ModalScreen* first = nullptr;
    ModalScreen* second = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(Screens, TheBackKeyClosesTheTopmostScreenAndOnlyReachesTheGameWithNoneOpen) {
    first->open();
    second->open();
    EXPECT_TRUE(first->isOpen() && second->isOpen());
    EXPECT_EQ(world.pointerRouter().topScreen(), second);
    back();
    EXPECT_FALSE(second->isOpen());
    EXPECT_TRUE(first->isOpen());
    back();
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(game->seen, 0) << "the game never saw the key that closed a screen";
    back();
    EXPECT_EQ(game->seen, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"First open", "Second open", "Second close",
                                                "First close"}));
}

TEST_F(Screens, AScreenThatStaysOpenOnTheBackKeyStillKeepsItFromTheGame) {
    first->closeOnBackKey = false;
    first->open();
    back();
    EXPECT_TRUE(first->isOpen());
    EXPECT_EQ(game->seen, 0);
}

TEST_F(Screens, WhileAScreenIsOpenThePointerAndKeysBelongToTheInterface) {
    UiPointerRouter& router = world.pointerRouter();
    EXPECT_FALSE(router.screenOpen());
    EXPECT_FALSE(router.pointerCaptured());
    first->toggle();
    EXPECT_TRUE(router.screenOpen());
    EXPECT_TRUE(router.pointerCaptured()) << "a press anywhere is the interface's";
    // Closed any way at all (here its object is deactivated), it lets go.
    first->gameObject()->setActive(false);
    EXPECT_FALSE(router.screenOpen());
    EXPECT_FALSE(router.pointerCaptured());
    first->toggle();
    first->toggle();
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"First open", "First open", "First close"}));
}
