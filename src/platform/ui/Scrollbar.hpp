// A scrollbar: a position 0..1 along its direction and a handle whose length is `size` (the
// visible fraction, 0..1), optionally in a fixed number of steps. The handle rectangle's
// anchors follow both. A change of position invokes the designer event list, then the
// code-level listeners. Builds on Selectable and RectTransform.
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

class Scrollbar final : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    EventList onValueChanged;
    Notifier<float> valueChanged; // code-level listeners, after the designer list

    static void describe(TypeBuilder<Scrollbar>& t);

    // --- lifecycle
    void awake() override;
    void onEnable() override { updateVisuals(); }

    // --- bindable operations (values are clamped to 0..1)
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    void setSize(float s);
    // 0 or 1: continuous; n > 1: the value snaps to n evenly spaced positions.
    void setNumberOfSteps(int steps);

    // --- queries
    float value() const { return value_; }
    float size() const { return size_; }
    int numberOfSteps() const { return numberOfSteps_; }

private:
    void set(float v, bool notify);
    float constrain(float v) const;
    void updateVisuals();

    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::Scrollbar::Direction> {
    static std::string_view typeName() { return "Scrollbar.Direction"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"}, {3, "TopToBottom"}};
        return e;
    }
};
