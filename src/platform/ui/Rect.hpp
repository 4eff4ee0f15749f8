// An axis-aligned rectangle of the widget layout: lower-left corner and size, with y upward
// like pointer positions and anchors (anchor 0 is the bottom edge). Built on Vector2.
#pragma once

#include "platform/math/Vector2.hpp"

namespace holdout::platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace holdout::platform
