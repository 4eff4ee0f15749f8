// Base of the layout groups (vertical, horizontal, grid): a widget that places its active
// children inside its own rectangle less its padding, aligned by childAlignment, and measures
// the sizes it needs for them so a parent group or a content size fitter can size it. The
// layout pass (LayoutPass) calls measure then arrange per axis; a group registers with it while
// it is enabled. Builds on RectTransform and LayoutPass.
#pragma once

#include <array>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/LayoutPass.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp" // TextAnchor: the nine alignments
#include "platform/world/Component.hpp"

namespace holdout::platform {

class LayoutGroup : public Component {
public:
    // Space kept free inside the group's edges, in canvas units.
    struct RectOffset {
        float left = 0, right = 0, top = 0, bottom = 0;
        float horizontal() const { return left + right; }
        float vertical() const { return top + bottom; }
        static void describe(Fields<RectOffset>& f);
    };

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    ~LayoutGroup() override = 0; // only the concrete groups are placed on objects
    static void describe(TypeBuilder<LayoutGroup>& t);

    // --- lifecycle
    void onEnable() override;
    void onDisable() override;

    // --- the layout pass
    // Measures what the children need along `axis` (children's own groups measured already).
    virtual void measure(int axis) = 0;
    // Places the children along `axis` in the group's current rectangle.
    virtual void arrange(int axis) = 0;
    // What the last measure found along `axis`, padding included.
    const LayoutPass::Sizes& measured(int axis) const { return measured_[axis]; }

protected:
    // The children that take part, in sibling order (the group's own list, refilled each call).
    std::vector<RectTransform*>& layoutChildren();
    RectTransform* ownRect() const;
    // The group's rectangle size along `axis` (0 without a RectTransform).
    float ownSize(int axis) const;
    // 0, 0.5 or 1: where the children's block sits in the free space along `axis` (x from the
    // left, y from the top).
    float alignment(int axis) const;
    // Where a block `required` long (padding not included) begins along `axis`, from the
    // left or top edge of a rectangle `size` long, once the free space is shared out by the
    // alignment.
    float startOffset(int axis, float required, float size) const;
    float paddingAlong(int axis) const {
        return axis == 0 ? padding.horizontal() : padding.vertical();
    }
    float leadingPadding(int axis) const { return axis == 0 ? padding.left : padding.top; }
    void setMeasured(int axis, LayoutPass::Sizes sizes) { measured_[axis] = sizes; }

private:
    std::array<LayoutPass::Sizes, 2> measured_{};
    std::vector<RectTransform*> children_;
};

} // namespace holdout::platform
