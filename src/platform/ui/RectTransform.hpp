// Layout of a widget inside its parent's rectangle: anchors (fractions of the parent), pivot,
// the pivot's offset from the anchors and the size beyond the anchors' span. Rotation and scale
// are not duplicated here: they are the GameObject's transform (Euler z, scale x and y), applied
// around the pivot when drawn. Builds on the world's Component and GameObject.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/ContactBounds.hpp" // a widget's collider follows its rectangle

namespace holdout::platform {

class RectTransform final : public Component, public ContactBounds {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    static void describe(TypeBuilder<RectTransform>& t);

    // --- layout
    // This widget's rectangle in the same space as `parent`, the rectangle it is laid out in.
    Rect rectIn(const Rect& parent) const;
    // The rectangle this widget is laid out in: the rect() of the nearest ancestor widget, or
    // at the top of a hierarchy the screen in pixels.
    Rect parentRect() const;
    // This widget's rectangle in root units: a root canvas covers the screen divided by its
    // scale factor, and everything below it is laid out in those units (y upward).
    Rect rect() const;
    // The nearest ancestor's RectTransform, skipping objects that have none.
    RectTransform* parentTransform() const;
    // Makes the rectangle `size` long along `axis` (0 width, 1 height) with its anchors as they
    // are: the size beyond the anchors' span in the parent's rectangle changes.
    void setSizeWithCurrentAnchors(int axis, float size);

    // --- drawing helpers (from the GameObject's transform)
    float rotation() const;
    Vector2 scale() const;

private:
    Rect screenRect() const;

    // --- contacts: a collider on a widget covers the widget's rectangle (root units)
    void contactRect(Vector2& min, Vector2& max) const override;
};

} // namespace holdout::platform
