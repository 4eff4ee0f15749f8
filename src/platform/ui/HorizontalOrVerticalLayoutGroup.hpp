// Base of the row and column groups: children one after another along the main axis (left to
// right, or top to bottom) with `spacing` between them, each filling the cross axis as far as it
// asks. A group that controls its children's size along an axis sets it from their min,
// preferred and flexible sizes (LayoutElement, nested groups); one that does not keeps each
// child's own size there and only moves it. Force-expand makes every child share the space left
// over as if it were flexible. Builds on LayoutGroup.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/LayoutGroup.hpp"

namespace holdout::platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false; // the last child first along the main axis

    ~HorizontalOrVerticalLayoutGroup() override = 0;
    static void describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    // --- the layout pass
    void measure(int axis) override;
    void arrange(int axis) override;

protected:
    // 1 for a column (its main axis is y), 0 for a row.
    virtual int mainAxis() const = 0;

private:
    // What `child` asks along `axis` under this group's control and expansion settings.
    LayoutPass::Sizes childSizes(const RectTransform& child, int axis) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
};

} // namespace holdout::platform
