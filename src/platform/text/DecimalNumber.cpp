// DecimalNumber implementation. A real value m x 2^e is scaled by 10^s in 128-bit integers so
// that its kept digits and the half that decides their rounding come out exactly; values
// outside that range (above 2^53 or so, or tiny) go through std::to_chars, whose extra digits
// decide unless they sit at a seeming tie, which the exact expansion settles.
#include "platform/text/DecimalNumber.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace holdout::platform {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr auto powersOfTen = [] {
    std::array<Wide, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

int bitWidth(Wide w) {
    auto high = static_cast<std::uint64_t>(w >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(w));
}

// m x 2^e x 10^s split into its whole part and whether the rest is at least a half; nothing
// when s is negative or the numbers do not fit.
struct Scaled {
    std::uint64_t whole = 0;
    bool roundsUp = false;
};

std::optional<Scaled> scaleExactly(std::uint64_t m, int e, int s) {
    if (s < 0 || s >= static_cast<int>(powersOfTen.size())) return std::nullopt;
    if (std::bit_width(m) + bitWidth(powersOfTen[s]) > 127) return std::nullopt;
    Wide product = Wide{m} * powersOfTen[s];
    if (e >= 0) {
        if (bitWidth(product) + e > 64) return std::nullopt;
        return Scaled{static_cast<std::uint64_t>(product << e), false};
    }
    if (-e > 127) return std::nullopt;
    Wide whole = product >> -e;
    if (whole >> 64 != 0) return std::nullopt;
    bool half = ((product >> (-e - 1)) & 1) != 0; // the first binary place below the point
    return Scaled{static_cast<std::uint64_t>(whole), half};
}

// Reads to_chars' scientific text "-d.ddde+XX" (or "de-XX") rounded half away from zero to
// `kept` significant digits, which only the digit after them decides.
DecimalNumber fromScientific(const char* first, const char* last, int kept) {
    DecimalNumber n;
    if (first != last && *first == '-') {
        n.negative = true;
        ++first;
    }
    for (; first != last && *first != 'e'; ++first) {
        if (*first != '.' && n.count <= kept) n.digits[n.count++] = *first;
    }
    int exponent = 0;
    if (first != last) {
        ++first; // 'e'
        bool negativeExponent = first != last && *first == '-';
        if (first != last && (*first == '-' || *first == '+')) ++first;
        std::from_chars(first, last, exponent);
        if (negativeExponent) exponent = -exponent;
    }
    n.scale = exponent + 1;
    n.roundToSignificant(kept); // also drops trailing zeros and the sign of zero
    return n;
}

// Largest count of significant digits in the exact decimal expansion of any double.
constexpr int exactDoubleDigits = 767;

// Enough significant digits for the exact expansion of `v`: its whole digits plus one
// fraction digit per binary place below the point (2^-n needs n decimals).
int exactDigitCount(double v) {
    int exponent = 0;
    double fraction = std::frexp(std::fabs(v), &exponent); // |v| = fraction x 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int lowestBit = exponent - 53 + std::countr_zero(mantissa | (std::uint64_t{1} << 63));
    int wholeDigits = exponent > 0 ? exponent * 30103 / 100000 + 1 : 0;
    int fractionDigits = lowestBit < 0 ? -lowestBit : 0;
    return std::min(exactDoubleDigits, wholeDigits + fractionDigits + 1);
}

// The general way: two digits more than kept, correctly rounded, decide the rounding unless
// they read "50"; then the value is at or near a tie and its exact expansion decides.
DecimalNumber fromText(double v, int kept) {
    char buffer[48];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, kept + 1);
    const char* digits = buffer + (buffer[0] == '-' ? 1 : 0);
    auto digit = [&](int i) { return digits[i == 0 ? 0 : i + 1]; }; // skips the point
    if (digit(kept) != '5' || digit(kept + 1) != '0')
        return fromScientific(buffer, result.ptr, kept);
    char expansion[exactDoubleDigits + 16];
    result = std::to_chars(expansion, expansion + sizeof expansion, v,
                           std::chars_format::scientific, exactDigitCount(v) - 1);
    return fromScientific(expansion, result.ptr, kept);
}

} // namespace

void DecimalNumber::roundAt(int pos) {
    int i = std::clamp(pos, 0, count);
    if (i == pos && i < count && digits[i] >= '5') {
        while (i > 0 && digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++digits[i - 1];
        } else {
            ++scale;
            digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && digits[i - 1] == '0')
            --i;
    }
    count = i;
    if (count == 0) {
        scale = 0;
        negative = false; // a value that rounds to zero prints without its sign
    }
}

DecimalNumber DecimalNumber::ofInteger(std::int64_t v) {
    DecimalNumber n;
    std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : v;
    auto result = std::to_chars(n.digits.data(), n.digits.data() + n.digits.size(), magnitude);
    n.count = static_cast<int>(result.ptr - n.digits.data());
    n.scale = n.count;
    n.negative = v < 0;
    while (n.count > 0 && n.digits[n.count - 1] == '0')
        --n.count;
    if (n.count == 0) n = DecimalNumber{};
    return n;
}

DecimalNumber DecimalNumber::ofReal(double v, int kept) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int field = static_cast<int>(bits >> 52) & 0x7ff;
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0 && m == 0) return DecimalNumber{};
    int e = field != 0 ? field - 1075 : -1074;
    if (field != 0) m |= std::uint64_t{1} << 52;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    // 10^s brings the kept digits before the point: s from floor(log10 |v|), estimated from
    // the binary exponent and corrected by the digits found.
    const int log2 = std::bit_width(m) - 1 + e;
    int s = kept - 1 - ((log2 * 78913) >> 18); // 78913 / 2^18 ~ log10(2)
    std::optional<Scaled> scaled = scaleExactly(m, e, s);
    for (int attempt = 0; scaled && attempt < 2; ++attempt) {
        if (scaled->whole >= powersOfTen[kept]) {
            scaled = scaleExactly(m, e, --s);
        } else if (scaled->whole < powersOfTen[kept - 1]) {
            scaled = scaleExactly(m, e, ++s);
        } else {
            break;
        }
    }
    if (!scaled || scaled->whole < powersOfTen[kept - 1] || scaled->whole >= powersOfTen[kept])
        return fromText(v, kept);

    DecimalNumber n;
    const std::uint64_t rounded = scaled->whole + (scaled->roundsUp ? 1 : 0);
    auto result = std::to_chars(n.digits.data(), n.digits.data() + n.digits.size(), rounded);
    n.count = static_cast<int>(result.ptr - n.digits.data());
    n.scale = n.count - s;
    n.negative = (bits >> 63) != 0;
    while (n.count > 0 && n.digits[n.count - 1] == '0')
        --n.count;
    return n;
}

} // namespace holdout::platform
