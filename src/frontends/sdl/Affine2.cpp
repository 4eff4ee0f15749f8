// Affine maps for widget drawing.
#include "frontends/sdl/Affine2.hpp"

#include <cmath>
#include <numbers>

namespace holdout::sdl {

using platform::Vector2;

Affine2 Affine2::translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }

Affine2 Affine2::scaling(Vector2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }

Affine2 Affine2::rotationDegrees(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::aboutPivot(Vector2 pivot, float degrees, Vector2 factors) {
    // Applied right to left: pivot to the origin, scale, rotate, back. With pivot (2,0), 90
    // degrees and factors (2,1), the point (3,0) goes to (1,0), (2,0), (0,2) and ends at (2,2).
    return translation(pivot) * rotationDegrees(degrees) * scaling(factors) *
           translation({-pivot.x, -pivot.y});
}

// The absolute value keeps a mirroring map, whose determinant is negative, from giving NaN;
// scaling by (4,1) gives 2.
float Affine2::lengthScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Affine2 operator*(const Affine2& o, const Affine2& i) {
    // The inner offset goes through the outer linear part, so operand order matters.
    return {o.a * i.a + o.c * i.b,         o.b * i.a + o.d * i.b,
            o.a * i.c + o.c * i.d,         o.b * i.c + o.d * i.d,
            o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

} // namespace holdout::sdl
