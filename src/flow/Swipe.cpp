// The swipe recogniser's frame: pointer edges, keyboard positioning, the offset in use, the
// preview and choice tests, and the idle curve after all updates.
#include "flow/Swipe.hpp"

#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Math.hpp"
#include "platform/ui/UiPointerRouter.hpp"
#include "platform/world/World.hpp"

namespace holdout {

using platform::Vector3;

// --- declarations --------------------------------------------------------------------------

void Swipe::normSwipe::describe(platform::Fields<normSwipe>& f) {
    f.field("swipeDetectionLimit_UD", &normSwipe::swipeDetectionLimit_UD)
        .field("swipeDetectionLimit_LR", &normSwipe::swipeDetectionLimit_LR)
        .field("swipeUp", &normSwipe::swipeUp)
        .field("swipeDown", &normSwipe::swipeDown)
        .field("swipeLeft", &normSwipe::swipeLeft)
        .field("swipeRight", &normSwipe::swipeRight)
        .field("swipeUpPreview", &normSwipe::swipeUpPreview)
        .field("swipeDownPreview", &normSwipe::swipeDownPreview)
        .field("swipeLeftPreview", &normSwipe::swipeLeftPreview)
        .field("swipeRightPreview", &normSwipe::swipeRightPreview)
        .field("swipePreviewReset", &normSwipe::swipePreviewReset);
}

void Swipe::C_IdleConfig::describe(platform::Fields<C_IdleConfig>& f) {
    f.field("idleCurve", &C_IdleConfig::idleCurve)
        .field("idleActive", &C_IdleConfig::idleActive)
        .field("startIdle", &C_IdleConfig::startIdle)
        .field("touchCount", &C_IdleConfig::touchCount)
        .field("idleTime", &C_IdleConfig::idleTime)
        .field("evaluation", &C_IdleConfig::evaluation);
}

void Swipe::C_ScreenPosition::describe(platform::Fields<C_ScreenPosition>& f) {
    f.field("timeToMoveToCenter", &C_ScreenPosition::timeToMoveToCenter)
        .field("lerpSpeed", &C_ScreenPosition::lerpSpeed)
        .field("center", &C_ScreenPosition::center)
        .field("left", &C_ScreenPosition::left)
        .field("right", &C_ScreenPosition::right)
        .field("up", &C_ScreenPosition::up)
        .field("down", &C_ScreenPosition::down)
        .field("lerpedPosition", &C_ScreenPosition::lerpedPosition)
        .field("targetPosition", &C_ScreenPosition::targetPosition)
        .field("movementActiveTime", &C_ScreenPosition::movementActiveTime)
        .field("lerpStart", &C_ScreenPosition::lerpStart)
        .field("lastSetDirection", &C_ScreenPosition::lastSetDirection);
}

void Swipe::C_KeyConfiguration::describe(platform::Fields<C_KeyConfiguration>& f) {
    f.field("key", &C_KeyConfiguration::key).field("keyCode", &C_KeyConfiguration::keyCode);
}

void Swipe::C_KeyMovements::describe(platform::Fields<C_KeyMovements>& f) {
    f.field("left", &C_KeyMovements::left)
        .field("right", &C_KeyMovements::right)
        .field("up", &C_KeyMovements::up)
        .field("down", &C_KeyMovements::down)
        .field("escape", &C_KeyMovements::escape);
}

void Swipe::describe(platform::TypeBuilder<Swipe>& t) {
    t.field("startPosition", &Swipe::startPosition)
        .field("usualSwipes", &Swipe::usualSwipes)
        .field("direction", &Swipe::direction)
        .field("old_direction", &Swipe::old_direction)
        .field("swipeVector", &Swipe::swipeVector)
        .field("mouseSwipeVector", &Swipe::mouseSwipeVector)
        .field("swipeScale", &Swipe::swipeScale)
        .field("idleConfig", &Swipe::idleConfig)
        .field("screenPositions", &Swipe::screenPositions)
        .field("keyMovements", &Swipe::keyMovements)
        .field("pressed", &Swipe::pressed)
        .field("mousePressed", &Swipe::mousePressed)
        .field("oldMousePressed", &Swipe::oldMousePressed);
    t.op("setIdleSwipeActive", &Swipe::setIdleSwipeActive)
        .op("SetScreenTargetPosition", &Swipe::SetScreenTargetPosition);
}

// --- records -------------------------------------------------------------------------------

void Swipe::C_ScreenPosition::Reset() {
    lerpedPosition = targetPosition = lerpStart = Vector3{};
    lastSetDirection = SwipeDirections::none;
    movementActiveTime = timeToMoveToCenter + 1; // positioning inactive
}

bool Swipe::C_KeyConfiguration::GetKey(const platform::Input& input) const {
    return input.key(key) || (!keyCode.empty() && input.key(keyCode));
}

bool Swipe::C_KeyConfiguration::GetKeyDown(const platform::Input& input) const {
    return input.keyDown(key) || (!keyCode.empty() && input.keyDown(keyCode));
}

bool Swipe::C_KeyConfiguration::GetKeyUp(const platform::Input& input) const {
    return input.keyUp(key) || (!keyCode.empty() && input.keyUp(keyCode));
}

// --- lifecycle -----------------------------------------------------------------------------

void Swipe::start() { initScreenPositions(); }

void Swipe::update() {
    const platform::Input& input = world()->input();
    // A press on a button or other widget (one on the card, say) is the widget's, not a drag.
    mousePressed =
        input.pointerHeld() && !platform::UiPointerRouter::of(*world()).pointerCaptured();
    if (oldMousePressed && !mousePressed) processSwipe(); // on last frame's offset
    else if (!oldMousePressed && mousePressed) {
        startPosition = pointerPosition();
        // The pointer takes over from a keyboard slide, which must not come back once the drag
        // is released (it would preview its side on the card that is leaving).
        screenPositions.Reset();
    }
    checkKeyActions();
    screenTargetPositionUpdate();
    updateSwipeVector();
    pressed = mousePressed || screenPositions.GetPositioningActive();
    processSwipePreview();
    oldMousePressed = mousePressed;
}

// The idle curve runs after every update, so its value reaches the offset in the next frame.
void Swipe::lateUpdate() { swipeIdleMovement(); }

// --- queries -------------------------------------------------------------------------------

platform::Vector2 Swipe::getScaledSwipeVector() const {
    return {swipeVector.x * swipeScale.x, swipeVector.y * swipeScale.y};
}

Vector3 Swipe::directionToTargetPosition(SwipeDirections d) const {
    switch (d) {
    case SwipeDirections::up: return screenPositions.up;
    case SwipeDirections::down: return screenPositions.down;
    case SwipeDirections::left: return screenPositions.left;
    case SwipeDirections::right: return screenPositions.right;
    default: return screenPositions.center;
    }
}

// Ties go to the vertical axis; a diagonal counts by its whole length, so (0.25, 0.2) is a
// right swipe although neither component reaches 0.3.
Swipe::SwipeDirections Swipe::directionOf(Vector3 v) const {
    bool horizontal = std::fabs(v.x) > std::fabs(v.y);
    float limit = horizontal ? usualSwipes.swipeDetectionLimit_LR : usualSwipes.swipeDetectionLimit_UD;
    if (!(v.length() > limit)) return SwipeDirections::none;
    if (horizontal) return v.x > 0 ? SwipeDirections::right : SwipeDirections::left;
    return v.y > 0 ? SwipeDirections::up : SwipeDirections::down;
}

// --- keyboard positioning ------------------------------------------------------------------

// Each keyboard target lies just beyond its threshold, so a slide there shows the preview.
void Swipe::initScreenPositions() {
    float lr = usualSwipes.swipeDetectionLimit_LR + 0.01f;
    float ud = usualSwipes.swipeDetectionLimit_UD + 0.01f;
    screenPositions.center = {0, 0, 0};
    screenPositions.left = {-lr, 0, 0};
    screenPositions.right = {lr, 0, 0};
    screenPositions.up = {0, ud, 0};
    screenPositions.down = {0, -ud, 0};
}

void Swipe::checkKeyActions() {
    // Keys typed into a text field are the field's: the arrows move its caret, not the card.
    // Over an open screen (the inventory) the keys are the screen's as well.
    const platform::UiPointerRouter& router = platform::UiPointerRouter::of(*world());
    if (router.focusedField() || router.screenOpen()) return;
    const platform::Input& input = world()->input();
    if (keyMovements.left.GetKeyDown(input)) SetScreenTargetPosition(SwipeDirections::left);
    if (keyMovements.right.GetKeyDown(input)) SetScreenTargetPosition(SwipeDirections::right);
    if (keyMovements.up.GetKeyDown(input)) SetScreenTargetPosition(SwipeDirections::up);
    if (keyMovements.down.GetKeyDown(input)) SetScreenTargetPosition(SwipeDirections::down);
    if (keyMovements.escape.GetKeyDown(input)) SetScreenTargetPosition(SwipeDirections::none);
}

// The same direction a second time confirms the choice; any other one starts a slide there.
void Swipe::SetScreenTargetPosition(SwipeDirections d) {
    C_ScreenPosition& s = screenPositions;
    if (d == s.lastSetDirection) {
        s.lerpedPosition = s.targetPosition;
        swipeVector = s.targetPosition;
        processSwipe();
        s.Reset();
        swipeVector = Vector3{};
        return;
    }
    s.targetPosition = directionToTargetPosition(d);
    s.lerpStart = s.lerpedPosition;
    s.movementActiveTime = 0;
    s.lastSetDirection = d;
}

void Swipe::screenTargetPositionUpdate() {
    C_ScreenPosition& s = screenPositions;
    float t = platform::math::clamp01(s.movementActiveTime * s.lerpSpeed);
    s.lerpedPosition = s.lerpStart + (s.targetPosition - s.lerpStart) * t;
    s.movementActiveTime += world()->time().deltaTime();
    // An unconfirmed slide goes back to the centre.
    if (s.movementActiveTime > s.timeToMoveToCenter && s.lastSetDirection != SwipeDirections::none)
        SetScreenTargetPosition(SwipeDirections::none);
}

// --- offset and tests ----------------------------------------------------------------------

void Swipe::updateSwipeVector() {
    if (mousePressed) {
        const platform::Input& input = world()->input();
        Vector3 drag = pointerPosition() - startPosition;
        mouseSwipeVector = {drag.x / static_cast<float>(input.screenWidth()),
                            drag.y / static_cast<float>(input.screenHeight()), 0};
        idleConfig.idleActive = false;
        idleConfig.touchCount += 1;
        swipeVector = mouseSwipeVector;
    } else if (screenPositions.GetPositioningActive()) {
        swipeVector = screenPositions.lerpedPosition;
        idleConfig.idleActive = false;
        idleConfig.touchCount += 1;
    } else {
        swipeVector = {idleConfig.evaluation, 0, 0};
        mouseSwipeVector = Vector3{};
    }
}

// Previews fire only when the pointed-at direction changes; one direction straight to another
// raises the new one's list without a reset between.
void Swipe::processSwipePreview() {
    direction = directionOf(swipeVector);
    if (direction == old_direction) return;
    trace("swipeDirection", direction);
    switch (direction) {
    case SwipeDirections::up: usualSwipes.swipeUpPreview.invoke(); break;
    case SwipeDirections::down: usualSwipes.swipeDownPreview.invoke(); break;
    case SwipeDirections::left: usualSwipes.swipeLeftPreview.invoke(); break;
    case SwipeDirections::right: usualSwipes.swipeRightPreview.invoke(); break;
    default: usualSwipes.swipePreviewReset.invoke(); break;
    }
    old_direction = direction;
}

void Swipe::processSwipe() {
    SwipeDirections chosen = directionOf(swipeVector);
    if (chosen != SwipeDirections::none) trace("swipeRelease", chosen);
    switch (chosen) {
    case SwipeDirections::right: usualSwipes.swipeRight.invoke(); break;
    case SwipeDirections::left: usualSwipes.swipeLeft.invoke(); break;
    case SwipeDirections::up: usualSwipes.swipeUp.invoke(); break;
    case SwipeDirections::down: usualSwipes.swipeDown.invoke(); break;
    default: break;
    }
    startPosition = Vector3{};
}

// --- idle animation ------------------------------------------------------------------------

void Swipe::swipeIdleMovement() {
    C_IdleConfig& idle = idleConfig;
    if (idle.startIdle && idle.touchCount <= 0) idle.idleActive = true;
    if (idle.idleActive) {
        idle.evaluation = idle.idleCurve.evaluate(idle.idleTime);
        idle.idleTime += world()->time().deltaTime();
    } else {
        idle.evaluation = 0;
        idle.idleTime = 0;
    }
}

// --- helpers -------------------------------------------------------------------------------

Vector3 Swipe::pointerPosition() const {
    platform::Vector2 p = world()->input().pointerPosition();
    return {p.x, p.y, 0};
}

void Swipe::trace(std::string_view type, SwipeDirections d) const {
    if (world()->tracing())
        world()->trace(type, platform::Json{{"direction", std::string(platform::enumName(d))}});
}

} // namespace holdout
