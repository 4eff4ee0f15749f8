// Invariant-culture number text: the general form the store and the messages write, the
// standard and custom patterns the value displays use, and parsing in the same culture.
// Builds on std::to_chars / std::from_chars for correct decimal conversion; rounding to a
// pattern is half away from zero on the decimal digits. Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holdout::platform {

class NumberFormat {
public:
    // --- general form: up to 7 (float) or 15 (double) significant digits, trailing zeros
    // dropped, exponent form ("1.234568E+07", "1E-05") outside 1e-5 <= |v| < 10^digits
    static std::string general(float v);
    static std::string generalDouble(double v);

    // --- patterns: standard "N2", "F", "G7", "D3", "P1", "E", or custom "#,##0.0;(0);zero".
    // An empty pattern is the general form. A float is formatted from its shortest decimal
    // text (0.1f in "0.00" is "0.10"), a double from its exact value. Integers have their own
    // overloads so that whole numbers read plainly and calls with an int are unambiguous.
    static std::string format(float v, std::string_view pattern);
    static std::string format(double v, std::string_view pattern);
    static std::string format(std::int32_t v, std::string_view pattern);
    static std::string format(std::int64_t v, std::string_view pattern);

    // --- parsing: surrounding white space and a sign allowed; no group separators.
    // The plain forms give 0 for text that does not parse (or overflows the type).
    static std::optional<float> tryParseFloat(std::string_view text);
    static std::optional<double> tryParseDouble(std::string_view text);
    static std::optional<std::int32_t> tryParseInt(std::string_view text);
    static float parseFloat(std::string_view text);
    static double parseDouble(std::string_view text);
    static std::int32_t parseInt(std::string_view text);
};

} // namespace holdout::platform
