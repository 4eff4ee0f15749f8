// Invariant-culture number text as .NET programs print it: the general form the store and the
// messages write, the standard and custom patterns the value displays use, and parsing in the
// same culture. Builds on std::to_chars / std::from_chars for the decimal conversion; rounding
// is half away from zero on the decimal digits. Nothing here throws.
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

    // --- patterns: standard "N2", "F", "G7", "D3", "P1", "E", "C" (currency "¤"), "R"
    // (round trip), "X" (integers), or custom "#,##0.0;(0);zero". An empty pattern is the
    // general form. A float first keeps 7 significant digits, a double 15, and the pattern
    // rounds those: "N2" of 56481.715f (56481.71484...) is "56,481.71", "F1" of 0.15 is "0.2".
    // "G8" / "E7" and wider keep 9 digits of a float, "G16" / "E15" and wider 17 of a double.
    // A pattern meant for another type ("D" or "X" of a float) writes a lenient text. Integers
    // have their own overloads so that whole numbers read plainly and "X" knows their width.
    static std::string format(float v, std::string_view pattern);
    static std::string format(double v, std::string_view pattern);
    static std::string format(std::int32_t v, std::string_view pattern);
    static std::string format(std::int64_t v, std::string_view pattern);

    // --- parsing: surrounding white space and a sign allowed. Floats and doubles also take a
    // point, an exponent and group separators after any digit of the whole part ("1,234.5");
    // integers take digits only. The plain forms give 0 for text that does not parse (or
    // overflows the type).
    static std::optional<float> tryParseFloat(std::string_view text);
    static std::optional<double> tryParseDouble(std::string_view text);
    static std::optional<std::int32_t> tryParseInt(std::string_view text);
    static float parseFloat(std::string_view text);
    static double parseDouble(std::string_view text);
    static std::int32_t parseInt(std::string_view text);
};

} // namespace holdout::platform
