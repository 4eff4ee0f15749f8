// Float helpers; rounding uses the current FE_TONEAREST mode through nearbyint.
#include "platform/world/Mathf.hpp"

#include <algorithm>
#include <cmath>

namespace holdout::platform {

// Rounds, maps, steps and compares floats; under the default rounding mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
float Mathf::roundHalfEven(float v) { return std::nearbyint(v); }

int Mathf::roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

float Mathf::inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float Mathf::moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Mathf::approximately(float a, float b) {
    // The tolerance grows with the values, 1e-4 at 100, with a floor near 9.5e-7 around zero.
    float scale = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
    return std::fabs(b - a) < scale;
}

} // namespace holdout::platform
