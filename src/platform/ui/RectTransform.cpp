// RectTransform layout: anchors and pivot resolved against the parent's rectangle, up to the
// root canvas, whose area is the screen size (from the World's input) over its scale factor.
#include "platform/ui/RectTransform.hpp"

#include "platform/input/Input.hpp" // screen size
#include "platform/ui/Canvas.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

// --- layout --------------------------------------------------------------------------------

Rect RectTransform::rectIn(const Rect& parent) const {
    // The anchors span a sub-rectangle of the parent; sizeDelta grows it, and the pivot sits
    // at anchoredPosition from the pivot's own point within that span.
    Vector2 spanMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 spanMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vector2 size = spanMax - spanMin + sizeDelta;
    Vector2 pivotAt{spanMin.x + (spanMax.x - spanMin.x) * pivot.x + anchoredPosition.x,
                    spanMin.y + (spanMax.y - spanMin.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::contactRect(Vector2& min, Vector2& max) const {
    const Rect r = rect();
    min = r.min();
    max = r.min() + r.size();
}

Rect RectTransform::parentRect() const {
    if (RectTransform* parent = parentTransform()) return parent->rect();
    return screenRect();
}

Rect RectTransform::rect() const {
    RectTransform* parent = parentTransform();
    if (!parent && gameObject()) {
        // A root canvas is driven by the screen: its own anchors and size do not apply.
        if (auto* canvas = gameObject()->getComponent<Canvas>()) {
            Rect screen = screenRect();
            return canvas->area(static_cast<int>(screen.width), static_cast<int>(screen.height));
        }
    }
    return rectIn(parent ? parent->rect() : screenRect());
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = parentRect();
    if (axis == 0)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

RectTransform* RectTransform::parentTransform() const {
    if (!gameObject()) return nullptr;
    for (GameObject* up = gameObject()->parent(); up; up = up->parent())
        if (auto* rt = up->getComponent<RectTransform>()) return rt;
    return nullptr;
}

Rect RectTransform::screenRect() const {
    if (!gameObject()) return {};
    const Input& input = gameObject()->world().input();
    return {0, 0, static_cast<float>(input.screenWidth()),
            static_cast<float>(input.screenHeight())};
}

// --- drawing helpers -----------------------------------------------------------------------

float RectTransform::rotation() const {
    return gameObject() ? gameObject()->transform.rotation.z : 0.0f;
}

Vector2 RectTransform::scale() const {
    if (!gameObject()) return {1.0f, 1.0f};
    return {gameObject()->transform.scale.x, gameObject()->transform.scale.y};
}

} // namespace holdout::platform
