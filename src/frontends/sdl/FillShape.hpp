// The part of an image a Filled image shows, as triangles in the unit square (0..1, y up):
// a bar cut from one edge (horizontal, vertical) or a sector swept about a corner, an edge's
// middle or the centre (radial 90 / 180 / 360). Builds on the platform's Image fill settings.
#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/ui/Image.hpp"

namespace holdout::sdl {

class FillShape {
public:
    // Three points per triangle. Amount is clamped to 0..1; 0 gives none, 1 the whole square.
    // Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 corners
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial 180 and 360 edges
    // 0 bottom, 1 left / right, 2 top, 3 right / left (as the designer tools number them).
    static std::vector<platform::Vector2> triangles(platform::FillMethod method, int origin, bool clockwise,
                                                    float amount);
    // The whole square, two triangles (simple images).
    static std::vector<platform::Vector2> square();

private:
    static std::vector<platform::Vector2> bar(bool horizontal, int origin, float amount);
    static std::vector<platform::Vector2> sector(platform::Vector2 centre, float fromDegrees, float toDegrees);
    // Where the ray from `centre` at `degrees` leaves the unit square.
    static platform::Vector2 exitPoint(platform::Vector2 centre, float degrees);
};

} // namespace holdout::sdl
