// Float helpers shared by the game rules: rounding to whole numbers halves-to-even, clamping,
// moving toward a target by a bounded step, interpolation.
#pragma once

namespace holdout::platform::math {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float roundHalfEven(float v);
int roundToInt(float v);
// NaN (a value divided by a zero limit) clamps to the lower end instead of passing through.
inline float clamp(float v, float lo, float hi) { return !(v >= lo) ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v);
// Moves `current` toward `target` by at most `maxDelta`, landing exactly on the target.
float moveTowards(float current, float target, float maxDelta);
bool approximately(float a, float b);

} // namespace holdout::platform::math
