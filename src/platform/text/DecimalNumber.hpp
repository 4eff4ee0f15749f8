// The decimal digits a number is written from: a finite value as up to 20 significant digits,
// a decimal point position and a sign, with the rounding the number patterns apply. An
// integer gives all its digits; a float or double the significant digits its type keeps,
// rounded half away from zero from its exact value. Internal to the number-text module.
#pragma once

#include <array>
#include <cstdint>

namespace holdout::platform {

// value = 0.d1 d2 d3 ... x 10^scale; the digits have no leading or trailing zeros (none for
// zero), and zero is never negative.
struct DecimalNumber {
    std::array<char, 20> digits{};
    int count = 0;
    int scale = 0;
    bool negative = false;

    // All digits of `v`.
    static DecimalNumber ofInteger(std::int64_t v);

    // `v` (finite; a float converts to double exactly) rounded half away from zero to `kept`
    // significant digits (1 to 19).
    static DecimalNumber ofReal(double v, int kept);

    bool isZero() const { return count == 0; }

    // Multiplies by a power of ten ('%', '‰', trailing commas).
    void shiftScale(int by) { scale += by; }

    // Keeps `significant` digits.
    void roundToSignificant(int significant) { roundAt(significant); }

    // Keeps `decimals` digits after the point (negative: rounds to tens, hundreds, ...).
    void roundToFraction(int decimals) { roundAt(scale + decimals); }

    // Keeps the first `pos` digits, rounding half away from zero on the next digit.
    void roundAt(int pos);
};

} // namespace holdout::platform
