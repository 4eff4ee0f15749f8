// One step toward the target; within a step of it the target itself, so repeated steps end
// exactly on the target.
#include "scene/MathExtension.hpp"

namespace holdout {

float MathExtension::linearInterpolate(float actual, float target, float step) {
    if (actual > target + step) return actual - step;
    if (actual < target - step) return actual + step;
    return target;
}

} // namespace holdout
