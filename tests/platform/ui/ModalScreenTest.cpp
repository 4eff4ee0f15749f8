// Modal screens: the back key goes to the topmost open screen and never reaches the game, a
// text field's edit takes it before any screen, and the pointer and keys belong to the interface
// while a screen is open, however it was opened or closed.
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ModalScreen.hpp"
#include "platform/ui/Text.hpp"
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

// A screen whose back key closes it, or with `staysOpen` only notes the press.
class TestScreen final : public ModalScreen {
public:
    std::vector<std::string>* events = nullptr;
    bool staysOpen = false;
    void backKey() override {
        events->push_back(gameObject()->name + " back");
        if (!staysOpen) gameObject()->setActive(false);
    }
};

class Screens : public holdout::test::UiScene {
protected:
    Screens() {
        game = add<BackKeyReader>("Game");
        first = screen("First");
        second = screen("Second");
    }
    TestScreen* screen(const std::string& name) {
        GameObject* object = world.createObject(name);
        auto* s = object->addComponent<TestScreen>();
        s->events = &events;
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
    TestScreen* first = nullptr;
    TestScreen* second = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(Screens, TheBackKeyGoesToTheTopmostScreenAndOnlyReachesTheGameWithNoneOpen) {
    first->gameObject()->setActive(true);
    second->gameObject()->setActive(true);
    EXPECT_TRUE(first->isOpen() && second->isOpen());
    EXPECT_EQ(UiPointerRouter::of(world).topScreen(), second);
    back();
    EXPECT_FALSE(second->isOpen());
    EXPECT_TRUE(first->isOpen());
    back();
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(game->seen, 0) << "the game never saw the key that closed a screen";
    back();
    EXPECT_EQ(game->seen, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Second back", "First back"}));
}

TEST_F(Screens, AScreenThatStaysOpenOnTheBackKeyStillKeepsItFromTheGame) {
    first->staysOpen = true;
    first->gameObject()->setActive(true);
    back();
    back();
    EXPECT_TRUE(first->isOpen());
    EXPECT_EQ(game->seen, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"First back", "First back"}));
}

TEST_F(Screens, WhileAScreenIsOpenThePointerAndKeysBelongToTheInterface) {
    UiPointerRouter& router = UiPointerRouter::of(world);
    EXPECT_FALSE(router.screenOpen());
    EXPECT_FALSE(router.pointerCaptured());
    first->gameObject()->setActive(true);
    EXPECT_TRUE(router.screenOpen());
    EXPECT_TRUE(router.pointerCaptured()) << "a press anywhere is the interface's";
    // Closed any way at all (here the component is disabled), it lets go.
    first->setEnabled(false);
    EXPECT_FALSE(router.screenOpen());
    EXPECT_FALSE(router.pointerCaptured());
    first->setEnabled(true);
    EXPECT_EQ(router.topScreen(), first);
    first->gameObject()->destroy();
    world.step(1.0f / 60.0f);
    EXPECT_FALSE(router.screenOpen()) << "a destroyed screen is no longer open";
}

TEST_F(Screens, AnEditTakesTheBackKeyBeforeTheScreenItLiesOn) {
    first->gameObject()->setActive(true);
    GameObject* object = world.createObject("Field", first->gameObject());
    auto* text = object->addComponent<Text>();
    auto* field = object->addComponent<InputField>();
    field->textComponent.reset(text);
    field->activate();
    world.step(1.0f / 60.0f);
    ASSERT_EQ(UiPointerRouter::of(world).focusedField(), field);
    back();
    EXPECT_FALSE(field->focused());
    EXPECT_TRUE(first->isOpen()) << "the press ended the edit only";
    back();
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(game->seen, 0);
}
