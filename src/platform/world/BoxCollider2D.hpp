// A rectangle of an object for the 2D overlap test: `size` around the object's world position
// plus `offset` (both scaled by the object's world scale; rotation is not followed). On a widget
// (an object with a ContactBounds component, its RectTransform) it is the widget's laid-out
// rectangle instead, `size` its factors (1 1: the widget itself) and `offset` in canvas units. A trigger
// volume reports entries, a solid collider contacts. Registers with its World's ContactPass
// while it is enabled.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class BoxCollider2D final : public Component {
public:
    // --- designer fields
    Vector2 size{1.0f, 1.0f};
    Vector2 offset;
    bool isTrigger = false;

    static void describe(TypeBuilder<BoxCollider2D>& t);

    // --- lifecycle
    void onEnable() override;
    void onDisable() override;

    // --- geometry: the rectangle in world units, min and max corners
    struct Box {
        Vector2 min, max;
        bool overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    Box worldBox() const;
};

} // namespace holdout::platform
