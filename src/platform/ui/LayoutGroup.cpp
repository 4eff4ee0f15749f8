// Layout group fields, registration with the layout pass, and the geometry all groups share.
#include "platform/ui/LayoutGroup.hpp"

#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Enrols a group with its World's layout pass while enabled, and turns padding and childAlignment
// into the offset where a block of children starts. The child list is one reused buffer, so a
// later layoutChildren call changes what an earlier reference shows. The pure virtual destructor
// needs this body because derived destructors call it.
LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::RectOffset::describe(Fields<RectOffset>& f) {
    f.field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

void LayoutGroup::describe(TypeBuilder<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding).field("childAlignment", &LayoutGroup::childAlignment);
}

// --- lifecycle -----------------------------------------------------------------------------

void LayoutGroup::onEnable() {
    LayoutPass::of(*world()).add(*this);
}

void LayoutGroup::onDisable() {
    LayoutPass::of(*world()).remove(*this);
}

// --- geometry ------------------------------------------------------------------------------

std::vector<RectTransform*>& LayoutGroup::layoutChildren() {
    children_.clear();
    for (const auto& child : gameObject()->children())
        if (RectTransform* rt = LayoutPass::participant(*child)) children_.push_back(rt);
    return children_;
}

RectTransform* LayoutGroup::ownRect() const {
    return gameObject()->getComponent<RectTransform>();
}

float LayoutGroup::ownSize(int axis) const {
    RectTransform* rt = ownRect();
    if (!rt) return 0;
    Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::alignment(int axis) const {
    // Relies on anchors numbered row by row, three to a row: 5 gives 5 % 3 = 2, so 1 on x, and 5 /
    // 3 = 1, so 0.5 on y.
    int anchor = static_cast<int>(childAlignment);
    return 0.5f * static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3);
}

float LayoutGroup::startOffset(int axis, float required, float size) const {
    // Negative when the block overflows: size 100, padding 10 + 10 and required 100 give -20, so a
    // centred block starts at 10 - 10 = 0, overrunning both paddings equally.
    float free = size - (required + paddingAlong(axis));
    return leadingPadding(axis) + free * alignment(axis);
}

} // namespace holdout::platform
