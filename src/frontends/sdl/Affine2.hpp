// A 2D affine map (linear part and translation) for drawing widgets: a widget's rotation and
// scale about its pivot, composed down the hierarchy, then root units to window pixels.
// Builds on the platform's Vector2.
#pragma once

#include "platform/math/Vector2.hpp"

namespace holdout::sdl {

struct Affine2 {
    // p' = (a x + c y + tx, b x + d y + ty)
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // --- construction
    static Affine2 translation(platform::Vector2 offset);
    static Affine2 scaling(platform::Vector2 factors);
    // Counter-clockwise in a y-up space (clockwise on screen once y is flipped).
    static Affine2 rotationDegrees(float degrees);
    // Rotation by `degrees`, then scale, both about `pivot`: a widget's own transform.
    static Affine2 aboutPivot(platform::Vector2 pivot, float degrees, platform::Vector2 factors);

    // --- use
    platform::Vector2 apply(platform::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // How much the map scales lengths on average (the square root of the area ratio); font
    // sizes follow it so text stays as sharp as the pixels it lands on.
    float lengthScale() const;
    // `*this` after `inner`: (A * B).apply(p) == A.apply(B.apply(p)).
    friend Affine2 operator*(const Affine2& outer, const Affine2& inner);
};

} // namespace holdout::sdl
