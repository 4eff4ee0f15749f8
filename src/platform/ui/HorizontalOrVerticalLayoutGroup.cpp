// Row and column layout. Along the cross axis each child gets the inner size when it is
// flexible, else its preferred size (never below its minimum), aligned within the inner size.
// Along the main axis the children's sizes go from their minimum toward their preferred size
// as the space allows, and the space beyond every preferred size goes to the flexible ones in
// proportion; with no flexible child the whole block is aligned instead.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

#include "platform/math/Math.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;

void HorizontalOrVerticalLayoutGroup::describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.inherit<LayoutGroup>("LayoutGroup");
    t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

LayoutPass::Sizes HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child,
                                                              int axis) const {
    LayoutPass::Sizes s;
    if (controls(axis)) {
        s = LayoutPass::sizesOf(*child.gameObject(), axis);
    } else {
        // Not controlled: the child stays as large as it is.
        Rect r = child.rect();
        s.min = s.preferred = axis == 0 ? r.width : r.height;
    }
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::measure(int axis) {
    const bool along = axis == mainAxis();
    const float pad = paddingAlong(axis);
    LayoutPass::Sizes total{pad, pad, 0};
    const std::vector<RectTransform*>& children = layoutChildren();
    for (RectTransform* child : children) {
        LayoutPass::Sizes s = childSizes(*child, axis);
        if (along) {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (along && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    setMeasured(axis, total);
}

void HorizontalOrVerticalLayoutGroup::arrange(int axis) {
    std::vector<RectTransform*>& children = layoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const float size = ownSize(axis);
    const float align = alignment(axis);
    if (axis != mainAxis()) {
        const float inner = size - paddingAlong(axis);
        for (RectTransform* child : children) {
            LayoutPass::Sizes s = childSizes(*child, axis);
            float space = math::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = startOffset(axis, space, size);
            if (controls(axis)) {
                LayoutPass::place(*child, axis, start, space);
            } else {
                float own = s.preferred; // the child's own size
                LayoutPass::place(*child, axis, start + (space - own) * align, own);
            }
        }
        return;
    }
    const LayoutPass::Sizes& total = measured(axis);
    float position = leadingPadding(axis);
    float perFlexible = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            position = startOffset(axis, total.preferred - paddingAlong(axis), size);
        else
            perFlexible = surplus / total.flexible;
    }
    // Below the preferred total the children shrink toward their minimum together.
    float towardPreferred = 0;
    if (total.min != total.preferred)
        towardPreferred = math::clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        LayoutPass::Sizes s = childSizes(*child, axis);
        float cell = s.min + (s.preferred - s.min) * towardPreferred + s.flexible * perFlexible;
        if (controls(axis)) {
            LayoutPass::place(*child, axis, position, cell);
        } else {
            float own = s.preferred;
            LayoutPass::place(*child, axis, position + (cell - own) * align, own);
        }
        position += cell + spacing;
    }
}

} // namespace holdout::platform
