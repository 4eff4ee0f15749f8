// Small float helpers for designer components: linearInterpolate moves a number one step toward
// a target and snaps to it once within a step (a meter that eases toward a value).
#pragma once

namespace holdout {

class MathExtension {
public:
    static float linearInterpolate(float actual, float target, float step);
};

} // namespace holdout
