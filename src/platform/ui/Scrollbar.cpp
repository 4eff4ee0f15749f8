// Scrollbar value rules and the handle rectangle it drives.
#include "platform/ui/Scrollbar.hpp"

#include "platform/math/Math.hpp"

namespace holdout::platform {

// Keeps a position and a handle length within 0..1 and turns both into anchors on the handle
// rectangle. Position changes pass through set(), which constrains, stores, redraws and then
// notifies if the result differs. Loading is the exception: awake() corrects the fields directly,
// without drawing or notifying.
void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.inherit<Selectable>("Selectable");
    t.field("handleRect", &Scrollbar::handleRect)
        .field("direction", &Scrollbar::direction)
        .field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .field("onValueChanged", &Scrollbar::onValueChanged);
    t.op("setValue", &Scrollbar::setValue)
        .op("setValueWithoutNotify", &Scrollbar::setValueWithoutNotify)
        .op("setSize", &Scrollbar::setSize)
        .op("setNumberOfSteps", &Scrollbar::setNumberOfSteps);
}

// Designer data is read straight into the fields; bring them into range silently.
void Scrollbar::awake() {
    size_ = math::clamp01(size_);
    value_ = constrain(value_);
}

void Scrollbar::setSize(float s) {
    size_ = math::clamp01(s);
    updateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
    // The stored value is snapped again to the new grid, so changing the steps can itself notify
    // listeners.
    numberOfSteps_ = steps;
    set(value_, true);
}

void Scrollbar::set(float v, bool notify) {
    float next = constrain(v);
    bool changed = next != value_;
    // Stored before the listeners run, so one that reads value() sees the new position.
    value_ = next;
    updateVisuals();
    if (!changed || !notify) return;
    onValueChanged.invoke(Argument::ofFloat(value_));
    valueChanged.notify(value_);
}

float Scrollbar::constrain(float v) const {
    float clamped = math::clamp01(v);
    // Also keeps the division below from dividing by zero at one step. With 5 steps, 0.3 becomes
    // 1.2, rounds to 1 and gives 0.25.
    if (numberOfSteps_ <= 1) return clamped;
    float stepCount = static_cast<float>(numberOfSteps_ - 1);
    return math::roundHalfEven(clamped * stepCount) / stepCount;
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // The handle travels over the part of the track it does not cover.
    float start = value_ * (1.0f - size_);
    // Value 0.25 and size 0.2 give start 0.2: the handle spans 0.2 to 0.4, or 0.6 to 0.8 reversed.
    float lo = reversed ? 1.0f - start - size_ : start;
    Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    (axis == 0 ? min.x : min.y) = lo;
    (axis == 0 ? max.x : max.y) = lo + size_;
    handle->anchorMin = min;
    handle->anchorMax = max;
}

} // namespace holdout::platform
