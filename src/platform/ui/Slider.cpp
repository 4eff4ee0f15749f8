// Slider value rules and the fill and handle rectangles it drives.
#include "platform/ui/Slider.hpp"

#include "platform/math/Math.hpp"
#include "platform/ui/Image.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.inherit<Selectable>("Selectable");
    t.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
    t.op("setValue", &Slider::setValue)
        .op("setValueWithoutNotify", &Slider::setValueWithoutNotify)
        .op("setNormalizedValue", &Slider::setNormalizedValue);
}

// Designer data is read straight into the fields; bring the value into range silently.
void Slider::awake() {
    value_ = constrain(value_);
}

void Slider::setNormalizedValue(float n) {
    setValue(math::lerpUnclamped(minValue_, maxValue_, math::clamp01(n)));
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (math::approximately(minValue_, maxValue_)) return 0.0f;
    return math::inverseLerp(minValue_, maxValue_, value_);
}

void Slider::set(float v, bool notify) {
    float next = constrain(v);
    bool changed = next != value_;
    value_ = next;
    updateVisuals(); // also when only the range moved
    if (!changed || !notify) return;
    onValueChanged.invoke(Argument::ofFloat(value_));
    valueChanged.notify(value_);
}

float Slider::constrain(float v) const {
    float clamped = math::clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? math::roundHalfEven(clamped) : clamped;
}

void Slider::updateVisuals() {
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = normalizedValue();
    auto along = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };

    if (RectTransform* fill = fillRect.get()) {
        // The fill spans the slider across its axis and from the start to the value along it;
        // a Filled image shows the value by its fill amount instead.
        Image* image = fill->gameObject()->getComponent<Image>();
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        if (image && image->type == ImageType::Filled)
            image->setFillAmount(n);
        else if (reversed)
            along(min) = 1.0f - n;
        else
            along(max) = n;
        fill->anchorMin = min;
        fill->anchorMax = max;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        along(min) = along(max) = reversed ? 1.0f - n : n;
        handle->anchorMin = min;
        handle->anchorMax = max;
    }
}

} // namespace holdout::platform
