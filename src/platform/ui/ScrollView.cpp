// Scroll view geometry. All rectangles are compared in root canvas units (RectTransform::rect),
// so the content need not be a direct child of the viewport; moving the content shifts its
// anchoredPosition, which moves its rectangle by the same amount.
#include "platform/ui/ScrollView.hpp"

#include "platform/math/Math.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {
namespace {

float lowEdge(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float extent(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
// Content within a thousandth of a unit of the viewport's size fits; layout arithmetic in
// floats must not make it scroll or show a scrollbar.
bool fits(float hidden) {
    return hidden <= 1e-3f;
}

} // namespace

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("scrollSensitivity", &ScrollView::scrollSensitivity)
        .field("horizontalScrollbar", &ScrollView::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollView::verticalScrollbar)
        .field("horizontalScrollbarVisibility", &ScrollView::horizontalScrollbarVisibility)
        .field("verticalScrollbarVisibility", &ScrollView::verticalScrollbarVisibility);
    t.op("setHorizontalNormalizedPosition", &ScrollView::setHorizontalNormalizedPosition)
        .op("setVerticalNormalizedPosition", &ScrollView::setVerticalNormalizedPosition);
}

// --- lifecycle -----------------------------------------------------------------------------

void ScrollView::lateUpdate() {
    for (int axis = 0; axis < 2; ++axis)
        followScrollbar(axis);
    keepContentInRange();
    for (int axis = 0; axis < 2; ++axis)
        updateScrollbar(axis);
}

// --- scrolling -----------------------------------------------------------------------------

void ScrollView::scrollBy(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), box = c->rect();
    bool enabled[2] = {horizontal, vertical};
    float step[2] = {delta.x, delta.y};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = extent(box, axis) - extent(view, axis);
        if (!enabled[axis] || fits(hidden)) continue; // content that fits does not scroll
        // The content's low edge stays between "high edges aligned" and "low edges aligned".
        float from = lowEdge(box, axis);
        float to =
            math::clamp(from + step[axis], lowEdge(view, axis) - hidden, lowEdge(view, axis));
        moveContent(axis, to - from);
    }
}

void ScrollView::scroll(Vector2 wheel) {
    // Turning the wheel up brings the upper part into view: the content moves down.
    scrollBy(Vector2{wheel.x, -wheel.y} * scrollSensitivity);
}

void ScrollView::setNormalizedPosition(Vector2 position) {
    setNormalized(0, position.x);
    setNormalized(1, position.y);
}

// --- queries -------------------------------------------------------------------------------

Rect ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v->rect();
    RectTransform* own = gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
    return own ? own->rect() : Rect{};
}

float ScrollView::normalized(int axis) const {
    RectTransform* c = content.get();
    if (!c) return 0.0f;
    Rect view = viewRect(), box = c->rect();
    float hidden = extent(box, axis) - extent(view, axis);
    if (fits(hidden)) return lowEdge(view, axis) > lowEdge(box, axis) ? 1.0f : 0.0f;
    return (lowEdge(view, axis) - lowEdge(box, axis)) / hidden;
}

// --- internals -----------------------------------------------------------------------------

void ScrollView::setNormalized(int axis, float position) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), box = c->rect();
    float hidden = extent(box, axis) - extent(view, axis);
    if (fits(hidden)) return;
    float target = lowEdge(view, axis) - math::clamp01(position) * hidden;
    moveContent(axis, target - lowEdge(box, axis));
}

float ScrollView::overflow(int axis) const {
    RectTransform* c = content.get();
    return c ? extent(c->rect(), axis) - extent(viewRect(), axis) : 0.0f;
}

void ScrollView::moveContent(int axis, float delta) {
    RectTransform* c = content.get();
    if (!c || delta == 0) return;
    (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += delta;
}

// Content that shrank, or was moved by code, is brought back so no gap shows in the viewport;
// content that fits the viewport (a list that lost rows while scrolled) comes back inside it.
void ScrollView::keepContentInRange() {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), box = c->rect();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = extent(box, axis) - extent(view, axis);
        float from = lowEdge(box, axis);
        float to = fits(hidden)
                       ? math::clamp(from, lowEdge(view, axis), lowEdge(view, axis) - hidden)
                       : math::clamp(from, lowEdge(view, axis) - hidden, lowEdge(view, axis));
        moveContent(axis, to - from);
    }
}

// A scrollbar whose value differs from what this view last showed on it was moved by the
// player or by code: the content follows it.
void ScrollView::followScrollbar(int axis) {
    Scrollbar* bar = scrollbar(axis);
    if (bar && shownOnBar_[axis] && bar->value() != *shownOnBar_[axis])
        setNormalized(axis, bar->value());
}

void ScrollView::updateScrollbar(int axis) {
    Scrollbar* bar = scrollbar(axis);
    if (!bar) {
        shownOnBar_[axis].reset();
        return;
    }
    RectTransform* c = content.get();
    float contentExtent = c ? extent(c->rect(), axis) : 0.0f;
    float viewExtent = extent(viewRect(), axis);
    bar->setSize(contentExtent > 0 ? math::clamp01(viewExtent / contentExtent) : 1.0f);
    bar->setValue(normalized(axis));
    shownOnBar_[axis] = bar->value();
    auto visibility = axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
    if (visibility == ScrollbarVisibility::AutoHide)
        bar->gameObject()->setActive(!fits(overflow(axis)));
}

Scrollbar* ScrollView::scrollbar(int axis) const {
    return axis == 0 ? horizontalScrollbar.get() : verticalScrollbar.get();
}

} // namespace holdout::platform
