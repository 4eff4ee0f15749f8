// What a component of a collider's object implements when the object's place is not its
// transform: a widget is laid out by its rectangle, not by its position. BoxCollider2D takes the
// rectangle from it (in the same units as the widget's layout) instead of the transform's.
#pragma once

#include "platform/math/Vector2.hpp"

namespace holdout::platform {

class ContactBounds {
public:
    virtual ~ContactBounds() = default;
    // The object's rectangle now, its lower-left and upper-right corners.
    virtual void contactRect(Vector2& min, Vector2& max) const = 0;
};

} // namespace holdout::platform
