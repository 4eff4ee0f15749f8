// Card motion and choice dispatch: the master switch, choices by direction and extra choices,
// the spring back of a released card, the move-out arithmetic and the draw at its end, the
// destroy notification, choices ignored while a card flies out, and a stack disabled in the
// middle of a move-out that recovers when enabled again.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/input/Input.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// A deck of one card type at 50 frames per second on a 1000-pixel-wide screen: one step of a
// speed of 0.05 is one offset unit.
struct Motion {
    GameWorld game{HOLDOUT_TEST_FIXTURES "/deck"};
    CardStack* stack;
    explicit Motion(const std::string& card = "animCard") {
        Probe::journal().clear();
        game.world->input().setScreenSize(1000, 1000);
        game.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
              "limits": {"randomMin": 50, "randomMax": 50}}]}]})");
        game.build(R"({"name": "Table", "components": [{"type": "Probe", "label": "table"}]})");
        game.build(R"({"name": "Deck", "components": [{"type": "CardStack", "CardParent": "/Table",
            "fallBackCard": ")" + card + R"(", "allCards": [{"groupName": "g", "groupCards": [")" + card + R"("]}],
            "onCardSwipe": [{"call": "/Table#Probe.record", "arg": "onCardSwipe"}]}]})");
        stack = CardStack::instance();
        step();
        stack->newCard();
        step();
    }
    void step(int n = 1) { game.frames(n, 0.02f); }
    platform::GameObject* shown() { return stack->spawnedCard.get(); }
    float soldiers() { return valueManager::instance()->getFirstFittingValue(valueDefinitions::values::soldiers)->value; }
    float cardPos() { return stack->anim->getFloat("CardPos"); }
    int swipes() { return static_cast<int>(std::count(Probe::journal().begin(), Probe::journal().end(), "table:onCardSwipe")); }
};

} // namespace

TEST(CardMotion, MasterSwitchOffIgnoresChoicesAndReturnsTheCard) {
    Motion m;
    m.stack->setCardMoveEnable(false);
    platform::GameObject* card = m.shown();
    m.stack->leftSwipe();
    m.step(30);
    EXPECT_EQ(m.soldiers(), 50);
    EXPECT_EQ(m.swipes(), 0);
    EXPECT_EQ(m.shown(), card);
    EXPECT_FALSE(m.stack->getCardMoveEnabled());
}

TEST(CardMotion, ChoiceAppliesTheResultAnnouncesItAndDrawsAfterTheMoveOut) {
    Motion m;
    platform::GameObject* card = m.shown();
    m.stack->leftSwipe();
    EXPECT_EQ(m.soldiers(), 40);
    EXPECT_EQ(m.swipes(), 1);
    m.stack->leftSwipe(); // while it flies out: ignored
    m.stack->rightSwipe();
    EXPECT_EQ(m.soldiers(), 40);
    EXPECT_EQ(m.swipes(), 1);
    m.step(40);
    EXPECT_NE(m.shown(), card);
    EXPECT_EQ(m.stack->actMoveDistance.x, 0);
    EXPECT_TRUE(m.stack->moveBackEnabled);
    m.stack->rightSwipe(); // the new card takes choices again
    EXPECT_EQ(m.soldiers(), 45);
}

TEST(CardMotion, UnconfiguredExtraChoiceIsAnnouncedButTheCardStays) {
    Motion m;
    platform::GameObject* card = m.shown();
    m.stack->additionalChoices(2);
    m.step(40);
    EXPECT_TRUE(m.game.log().contains("ADDITIONAL_CHOICE_2 is not configured in 'EventScript'."));
    EXPECT_EQ(m.swipes(), 1);
    EXPECT_EQ(m.shown(), card);
}

TEST(CardMotion, UpAndDownOnlyMoveFourDirectionCards) {
    Motion two;
    two.stack->upSwipe();
    two.stack->upSwipePreview();
    EXPECT_EQ(two.swipes(), 0);
    Motion four("fourWay");
    four.stack->upSwipe();
    EXPECT_EQ(four.soldiers(), 51);
    EXPECT_EQ(four.swipes(), 1);
}

TEST(CardMotion, ReleasedCardsSpringBackOneStepAFrameThenSnap) {
    struct Case {
        platform::Vector2 start;
        std::vector<platform::Vector2> frames;
    };
    for (const Case& c : {Case{{-3, 0}, {{-2, 0}, {-1, 0}, {0, 0}, {0, 0}}},
                          Case{{2, -1}, {{1, 0}, {0, 0}, {0, 0}}},
                          Case{{0.05f, 3}, {{0, 0}}}}) {
        Motion m;
        m.stack->actMoveDistance = c.start;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            m.step();
            EXPECT_FLOAT_EQ(m.stack->actMoveDistance.x, c.frames[i].x) << "from " << c.start.x << " frame " << i;
            EXPECT_FLOAT_EQ(m.stack->actMoveDistance.y, c.frames[i].y) << "from " << c.start.y << " frame " << i;
            EXPECT_FLOAT_EQ(m.cardPos(), m.stack->actMoveDistance.x);
        }
    }
}

TEST(CardMotion, RightMoveOutFromFourMovesSeventeenTimesAndDrawsInTheEighteenthStep) {
    Motion m;
    platform::GameObject* card = m.shown();
    m.stack->actMoveDistance = {4, 0};
    m.stack->nextCard(CardStack::E_moveOutDirection::right);
    EXPECT_FLOAT_EQ(m.stack->actMoveDistance.x, 5); // the first step runs at once
    m.step(16);
    EXPECT_FLOAT_EQ(m.stack->actMoveDistance.x, 21);
    EXPECT_EQ(m.shown(), card);
    EXPECT_FALSE(m.stack->moveBackEnabled);
    m.step(1);
    EXPECT_NE(m.shown(), card);
}

TEST(CardMotion, DestroySubscribersSeeTheOldCardAndCardsWithoutControllerGoAtOnce) {
    Motion m;
    platform::Handle<platform::GameObject> old(m.shown());
    bool sawOld = false;
    m.stack->OnCardDestroy.subscribe([&] { sawOld = old && m.stack->spawnedCard == old.get(); });
    m.stack->newCard();
    EXPECT_TRUE(sawOld);
    Motion bare("noScript");
    bare.stack->anim.reset(); // as if the card had no animation controller
    platform::GameObject* card = bare.shown();
    bare.stack->rightSwipe();
    EXPECT_TRUE(bare.game.log().contains("Event script missing on card"));
    EXPECT_EQ(bare.swipes(), 1);
    EXPECT_NE(bare.shown(), card) << "replaced at once";
}

TEST(CardMotion, AStackDisabledDuringAMoveOutFinishesItWhenEnabledAgain) {
    // Switched off as a component or with its object, in the middle of the flight.
    for (bool wholeObject : {false, true}) {
        Motion m;
        platform::GameObject* card = m.shown();
        m.stack->leftSwipe();
        m.step(3);
        auto enable = [&](bool on) {
            if (wholeObject)
                m.stack->gameObject()->setActive(on);
            else
                m.stack->setEnabled(on);
        };
        enable(false);
        m.step(40);
        EXPECT_EQ(m.shown(), card) << wholeObject << ": nothing moves while disabled";
        enable(true);
        m.step(40);
        ASSERT_NE(m.shown(), nullptr) << wholeObject;
        EXPECT_NE(m.shown(), card) << wholeObject << ": the flight ended in the next card";
        EXPECT_TRUE(m.stack->acceptsInput()) << wholeObject;
        m.stack->rightSwipe();
        EXPECT_EQ(m.soldiers(), 45) << wholeObject << ": the new card takes choices";
        EXPECT_EQ(m.swipes(), 2) << wholeObject;
        m.step(40);
        m.stack->actMoveDistance = {-3, 0}; // and it follows the card motion again
        m.step();
        EXPECT_FLOAT_EQ(m.stack->actMoveDistance.x, -2) << wholeObject;
    }
}
