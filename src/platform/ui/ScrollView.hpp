// A scroll view: a content rectangle moved behind a viewport, never so far that a gap opens
// inside the viewport, with optional scrollbars that show and set the position. Position 0 is
// the content's left / bottom end in view, 1 its right / top end. Builds on RectTransform and
// Scrollbar; the front end feeds it drags and wheel steps.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class ScrollView final : public Component {
public:
    enum class ScrollbarVisibility {
        Permanent = 0, // always shown
        AutoHide = 1   // its object is active only while the content overflows the viewport
    };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // empty: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1.0f; // canvas units per wheel step
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;

    static void describe(TypeBuilder<ScrollView>& t);

    // --- lifecycle
    // Follows scrollbars the player moved, keeps the content in range, then shows the
    // position on the scrollbars.
    void lateUpdate() override;

    // --- bindable operations
    void setHorizontalNormalizedPosition(float position) { setNormalized(0, position); }
    void setVerticalNormalizedPosition(float position) { setNormalized(1, position); }

    // --- scrolling (front end and code)
    // Moves the content by `delta` canvas units along the enabled axes, as a drag does.
    void scrollBy(Vector2 delta);
    // A mouse wheel step: positive y scrolls toward the top of the content.
    void scroll(Vector2 wheel);
    void setNormalizedPosition(Vector2 position);

    // --- queries
    Vector2 normalizedPosition() const { return {normalized(0), normalized(1)}; }
    float horizontalNormalizedPosition() const { return normalized(0); }
    float verticalNormalizedPosition() const { return normalized(1); }
    Rect viewRect() const;

private:
    float normalized(int axis) const;
    void setNormalized(int axis, float position);
    // How far the content reaches beyond the viewport along `axis` (0 or less: it fits).
    float overflow(int axis) const;
    void moveContent(int axis, float delta);
    void keepContentInRange();
    void followScrollbar(int axis);
    void updateScrollbar(int axis);
    Scrollbar* scrollbar(int axis) const;

    std::optional<float> shownOnBar_[2]; // the value last written to each scrollbar
};

} // namespace holdout::platform

template <>
struct holdout::platform::EnumTraits<holdout::platform::ScrollView::ScrollbarVisibility> {
    static std::string_view typeName() { return "ScrollView.ScrollbarVisibility"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Permanent"}, {1, "AutoHide"}};
        return e;
    }
};
