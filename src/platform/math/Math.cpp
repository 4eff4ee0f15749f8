// Float helpers; rounding uses the current FE_TONEAREST mode through nearbyint.
#include "platform/math/Math.hpp"

#include <algorithm>
#include <cmath>

namespace holdout::platform::math {

// Rounds, maps and compares floats without keeping any state.
float roundHalfEven(float v) { return std::nearbyint(v); }

int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

float inverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero; otherwise 15 between 10 and 20 gives 0.5.
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool approximately(float a, float b) {
    // The tolerance grows with magnitude, about 1e-4 near 100, with a floor near 9.5e-7 so tiny
    // values can still match.
    float scale = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
    return std::fabs(b - a) < scale;
}

} // namespace holdout::platform::math
