// A slider: a value kept between minValue and maxValue (whole numbers when asked), shown by a
// fill rectangle and a handle whose anchors follow the value along the slider's direction.
// A change of value invokes the designer event list, then the code-level listeners; setting
// the value it already has notifies no one. Builds on Selectable, RectTransform and Image.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Handle<RectTransform> fillRect;   // stretched from the start to the value
    Handle<RectTransform> handleRect; // placed at the value
    Direction direction = Direction::LeftToRight;
    EventList onValueChanged;
    Notifier<float> valueChanged; // code-level listeners, after the designer list

    static void describe(TypeBuilder<Slider>& t);

    // --- lifecycle
    void awake() override;
    void onEnable() override { updateVisuals(); }

    // --- bindable operations
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    void setNormalizedValue(float n);

    // --- range (a narrower range moves the value into it, with notification)
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);

    // --- queries
    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // The value as a fraction of the range: 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;

private:
    void set(float v, bool notify);
    float constrain(float v) const;
    void updateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::Slider::Direction> {
    static std::string_view typeName() { return "Slider.Direction"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"}, {3, "TopToBottom"}};
        return e;
    }
};
