// The card motion of the deck: the permanent task that feeds the finger's offset into the shown
// card's animation controller and returns a released card toward the centre, the move-out task
// of each choice that ends in the next draw, and their resumption when the stack is enabled
// again.
#include "flow/CardStack.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

// --- lifecycle ------------------------------------------------------------------------------

void CardStack::onEnable() {
    if (!started()) return; // start() begins the card motion
    // Being disabled stopped the frame tasks; they go on from where they were, so a card that
    // was flying out still leaves and the next one is drawn.
    startTask(CardMovement());
    if (moveOutRunning_) startTask(moveCardOut(moveOutDirection_));
    if (drawPending_) startTask(drawAfterRestart());
    if (!deckPositions().complete()) startTask(readDeck());
}

// --- card motion ----------------------------------------------------------------------------

void CardStack::getCardAnimator() {
    platform::GameObject* card = spawnedCard.get();
    anim.reset(card ? card->getComponentInChildren<platform::Animator>(true) : nullptr);
}

void CardStack::showOffset(const EventScript* es) {
    platform::Animator* a = anim.get();
    if (!a) return;
    a->setFloat("CardPos", actMoveDistance.x);
    if (es && es->swipeType == EventScript::E_SwipeType::FourDirection)
        a->setFloat("CardPosY", actMoveDistance.y);
}

float CardStack::frameStep(float speed) const {
    return speed * world()->time().deltaTime() * static_cast<float>(world()->input().screenWidth());
}

platform::Task CardStack::CardMovement() {
    co_await platform::nextFrame();
    while (true) {
        if (anim && moveBackEnabled) {
            platform::Vector2 f{0, 0};
            Swipe* input = swipe.get();
            if (cardMoveEnabled && input) f = input->getScaledSwipeVector();
            moveCardDistance = f;
            bool held = input && (input->pressed || input->idleConfig.idleActive);
            if (held) {
                actMoveDistance = f;
            } else if (std::fabs(actMoveDistance.x) > std::fabs(f.x) + 0.1f) {
                // Released away from the finger: back toward the centre, one step a frame.
                float step = frameStep(moveBackSpeed);
                auto toward0 = [step](float v) {
                    return v > 0 ? std::max(0.0f, v - step) : std::min(0.0f, v + step);
                };
                actMoveDistance = {toward0(actMoveDistance.x), toward0(actMoveDistance.y)};
            } else {
                actMoveDistance = f;
            }
            showOffset(shownScript());
        }
        co_await platform::nextFrame();
    }
}

platform::Task CardStack::moveCardOut(E_moveOutDirection direction) {
    platform::Handle<EventScript> es(shownScript());
    moveBackEnabled = false;
    moveOutRunning_ = true;
    while (true) {
        // Without an animation controller the card never travels: it is replaced at once.
        if (actMoveDistance.length() > moveOutMax || !anim) {
            if (world()->tracing())
                world()->trace(
                    "cardMovedOut",
                    platform::Json{{"direction", std::string(platform::enumName(direction))}});
            moveOutRunning_ = false;
            newCard();
            moveBackEnabled = true;
            co_return;
        }
        float step = frameStep(moveOutSpeed);
        float t = std::min(step, 1.0f);
        platform::Vector2& d = actMoveDistance;
        switch (direction) {
        case E_moveOutDirection::none:
            d.x = d.x > 0 ? d.x + step : d.x - step;
            break;
        case E_moveOutDirection::left:
            d = {d.x - step, d.y * (1 - t)};
            break;
        case E_moveOutDirection::right:
            d = {d.x + step, d.y * (1 - t)};
            break;
        case E_moveOutDirection::up:
            d = {d.x * (1 - t), d.y + step};
            break;
        case E_moveOutDirection::down:
            d = {d.x * (1 - t), d.y - step};
            break;
        }
        if (es) {
            showOffset(es.get());
        } else {
            es.reset(shownScript()); // looked up again; no vertical pose in this step
            showOffset(nullptr);
        }
        moveBackEnabled = false;
        co_await platform::nextFrame();
    }
}

} // namespace holdout
