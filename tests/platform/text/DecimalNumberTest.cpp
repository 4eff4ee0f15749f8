// DecimalNumber: the kept digits of reals against the exact decimal expansion rounded half away
// from zero, across the ranges where the integer scaling works and where it hands over to the
// text conversion (large, tiny, subnormal, ties), and the digit rounding of the patterns.
#include "platform/text/DecimalNumber.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using holdout::platform::DecimalNumber;

namespace {

// "-ddd@scale" from the full expansion (to_chars writes it exactly with enough digits).
std::string expected(double v, int kept) {
    char buffer[1200];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 1100);
    std::string text(buffer, result.ptr);
    bool negative = text[0] == '-';
    std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    int scale = std::stoi(text.substr(e + 1)) + 1;
    bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (up) {
        int i = kept - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++scale;
        } else {
            ++digits[i];
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) return "0";
    return (negative ? "-" : "") + digits + "@" + std::to_string(scale);
}

std::string actual(double v, int kept) {
    DecimalNumber n = DecimalNumber::ofReal(v, kept);
    if (n.isZero()) return "0";
    return (n.negative ? "-" : "") + std::string(n.digits.data(), n.count) + "@" +
           std::to_string(n.scale);
}

} // namespace

TEST(DecimalNumber, KeptDigitsRoundTheExactValue) {
    const double edges[] = {
        1.0, 0.1, 56481.71484375, 2.675, 0.15, 9999999.5, 999999999999999.5, 0.125,
        // ties and near-ties of the kept digits
        8263284.5, 613994.75, 601542932.5859375, 12345678901234.5, 3559719.754030495,
        // around the limits of the integer scaling
        9007199254740992.0, 9007199254740993.0, 1e15, 1e16, 1e17, 1e-9, 1e-10, 1e-30, 1e30,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(), 16777216.0, 16777217.0, 0.3333333333333333};
    for (double v : edges) {
        for (int kept : {7, 9, 15, 17}) {
            EXPECT_EQ(actual(v, kept), expected(v, kept)) << v << " to " << kept;
            EXPECT_EQ(actual(-v, kept), expected(-v, kept)) << -v << " to " << kept;
        }
    }
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 20000; ++i) {
        double v = 0.0;
        switch (i % 3) {
        case 0: // any finite double
            do {
                v = std::bit_cast<double>(rng());
            } while (!std::isfinite(v));
            break;
        case 1: // any finite float
            do {
                v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            } while (!std::isfinite(v));
            break;
        default: // game-sized values with short binary fractions, where ties are common
            v = std::ldexp(static_cast<double>(rng() % (1u << 24)),
                           static_cast<int>(rng() % 40) - 30);
            break;
        }
        int kept = (i % 4 < 2 ? 7 : 15) + (i % 2) * 2;
        ASSERT_EQ(actual(v, kept), expected(v, kept)) << std::hexfloat << v << " to " << kept;
    }
}

TEST(DecimalNumber, ZeroHasNoSignAndNoDigits) {
    for (double v : {0.0, -0.0}) {
        DecimalNumber n = DecimalNumber::ofReal(v, 7);
        EXPECT_TRUE(n.isZero());
        EXPECT_FALSE(n.negative);
        EXPECT_EQ(n.scale, 0);
    }
    DecimalNumber n = DecimalNumber::ofReal(-0.004, 15);
    n.roundToFraction(2);
    EXPECT_TRUE(n.isZero());
    EXPECT_FALSE(n.negative);
}

TEST(DecimalNumber, RoundingCarriesAndDropsTrailingZeros) {
    DecimalNumber n = DecimalNumber::ofInteger(99950);
    n.roundToSignificant(3);
    EXPECT_EQ(std::string(n.digits.data(), n.count), "1");
    EXPECT_EQ(n.scale, 6); // 100000
    DecimalNumber m = DecimalNumber::ofInteger(-120049);
    m.roundToFraction(-2); // to hundreds
    EXPECT_EQ(std::string(m.digits.data(), m.count), "12");
    EXPECT_EQ(m.scale, 6);
    EXPECT_TRUE(m.negative);
    DecimalNumber big = DecimalNumber::ofInteger(INT64_MIN);
    EXPECT_EQ(std::string(big.digits.data(), big.count), "9223372036854775808");
    EXPECT_TRUE(big.negative);
}
