// NumberFormat implementation. Every number becomes a DecimalNumber (digits, decimal point
// position, sign): an integer all its digits, a float or double the significant digits its
// type keeps for the pattern. The pattern engines round those digits again, half away from
// zero, and lay them out with the invariant culture's symbols ("." point, "," groups of three,
// "-" sign, "%" / "‰", "¤", "NaN", "Infinity"). Parsing validates the text's shape itself and
// leaves the rounding to std::from_chars.
#include "platform/text/NumberFormat.hpp"

#include "platform/text/DecimalNumber.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv> // to_chars / from_chars: locale-free, correctly rounded conversions
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <system_error>
#include <type_traits>

namespace holdout::platform {
namespace {

constexpr std::string_view perMille = "\u2030";
constexpr std::string_view currencySign = "\u00a4";
constexpr std::string_view nanText = "NaN";
constexpr std::string_view positiveInfinityText = "Infinity";
constexpr std::string_view negativeInfinityText = "-Infinity";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// ---------------------------------------------------------------------------------------------
// Layout helpers shared by the standard patterns.

char digitAt(const DecimalNumber& n, int& cursor) {
    return cursor < n.count ? n.digits[cursor++] : '0';
}

void appendExponent(std::string& out, int exponent, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (positiveSign) {
        out += '+';
    }
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, exponent);
    int length = static_cast<int>(result.ptr - buffer);
    if (length < minDigits) out.append(minDigits - length, '0');
    out.append(buffer, result.ptr);
}

// Whole part (grouped in threes when asked), then exactly `decimals` fraction digits.
void appendFixed(std::string& out, const DecimalNumber& n, int decimals, bool grouped) {
    int cursor = 0;
    int digPos = n.scale;
    if (digPos > 0) {
        for (int i = digPos; i > 0; --i) {
            out += digitAt(n, cursor);
            if (grouped && i > 1 && (i - 1) % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += '.';
    if (digPos < 0) {
        int zeros = std::min(-digPos, decimals);
        out.append(zeros, '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals)
        out += digitAt(n, cursor);
}

// General form of digits already rounded to `precision`: plain unless the exponent is at
// least `precision` or below -4.
std::string layoutGeneral(const DecimalNumber& n, int precision, char exponentLetter) {
    std::string out;
    int digPos = n.scale;
    bool scientific = digPos > precision || digPos < -3;
    if (scientific) digPos = 1;
    if (n.negative) out += '-';
    int cursor = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos)
            out += digitAt(n, cursor);
    } else {
        out += '0';
    }
    if (cursor < n.count || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        while (cursor < n.count)
            out += n.digits[cursor++];
    }
    if (scientific) appendExponent(out, n.scale - 1, exponentLetter, 2, true);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Standard patterns: one ASCII letter and an optional precision.

enum class Source { single, dual, integer };

int defaultGeneralPrecision(Source source, const DecimalNumber& n) {
    switch (source) {
    case Source::single:
        return 7;
    case Source::dual:
        return 15;
    case Source::integer:
        return std::max(n.scale, 1);
    }
    return 15;
}

// Accepts a letter followed by digits up to the first two-digit value ("N2", "F10", "G");
// longer texts are custom patterns.
bool parseStandard(std::string_view pattern, char& letter, int& precision) {
    if (pattern.empty() || !isAsciiLetter(pattern[0])) return false;
    letter = pattern[0];
    precision = -1;
    std::size_t i = 1;
    if (i < pattern.size() && isDigit(pattern[i])) {
        precision = pattern[i++] - '0';
        while (i < pattern.size() && isDigit(pattern[i])) {
            precision = precision * 10 + (pattern[i++] - '0');
            if (precision >= 10) break;
        }
    }
    return i == pattern.size();
}

std::string formatGeneral(DecimalNumber& n, int precision, Source source, char exponentLetter) {
    if (precision < 1) precision = defaultGeneralPrecision(source, n);
    n.roundToSignificant(precision);
    return layoutGeneral(n, precision, exponentLetter);
}

std::string formatFixed(DecimalNumber& n, int decimals, bool grouped) {
    if (decimals < 0) decimals = 2;
    n.roundToFraction(decimals);
    std::string out = n.negative ? "-" : "";
    appendFixed(out, n, decimals, grouped);
    return out;
}

std::string formatPercent(DecimalNumber& n, int decimals) {
    if (decimals < 0) decimals = 2;
    n.shiftScale(2);
    std::string out = formatFixed(n, decimals, true);
    out += " %";
    return out;
}

// Whole numbers, zero-padded to `minDigits`; a fraction is rounded away first.
std::string formatDecimalDigits(DecimalNumber& n, int minDigits) {
    n.roundToFraction(0);
    std::string digits;
    appendFixed(digits, n, 0, false);
    std::string out = n.negative ? "-" : "";
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
    return out;
}

std::string formatScientific(DecimalNumber& n, int decimals, char exponentLetter) {
    if (decimals < 0) decimals = 6;
    n.roundToSignificant(decimals + 1);
    std::string out = n.negative ? "-" : "";
    int cursor = 0;
    out += digitAt(n, cursor);
    if (decimals > 0) out += '.';
    for (int i = 0; i < decimals; ++i)
        out += digitAt(n, cursor);
    appendExponent(out, n.isZero() ? 0 : n.scale - 1, exponentLetter, 3, true);
    return out;
}

// Invariant currency: "¤1,234.50", negative amounts in parentheses "(¤1,234.50)".
std::string formatCurrency(DecimalNumber& n, int decimals) {
    if (decimals < 0) decimals = 2;
    n.roundToFraction(decimals);
    std::string out = n.negative ? "(" : "";
    out += currencySign;
    appendFixed(out, n, decimals, true);
    if (n.negative) out += ')';
    return out;
}

// An integer's two's complement in its own width, at least `minDigits` hex digits.
std::string formatHex(std::uint64_t bits, int minDigits, bool upper) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    int length = static_cast<int>(result.ptr - buffer);
    std::string out;
    if (length < minDigits) out.append(minDigits - length, '0');
    for (const char* c = buffer; c != result.ptr; ++c)
        out += upper && *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c;
    return out;
}

std::string formatStandard(DecimalNumber& n, char letter, int precision, Source source) {
    switch (letter) {
    case 'C':
    case 'c':
        return formatCurrency(n, precision);
    case 'N':
    case 'n':
        return formatFixed(n, precision, true);
    case 'F':
    case 'f':
        return formatFixed(n, precision, false);
    case 'P':
    case 'p':
        return formatPercent(n, precision);
    case 'D':
    case 'd':
        return formatDecimalDigits(n, std::max(precision, 1));
    case 'E':
    case 'e':
        return formatScientific(n, precision, letter);
    case 'g':
        return formatGeneral(n, precision, source, 'e');
    default:
        return formatGeneral(n, letter == 'G' ? precision : 0, source, 'E');
    }
}

// ---------------------------------------------------------------------------------------------
// Custom patterns: digit placeholders '0' and '#', '.', ',', '%', '‰', exponents, literals and
// up to three ';' sections (positive; negative; zero).

// Steps over the rest of a quoted literal ('...' or "...") or an escaped character, whose
// opening `ch` has just been read; scans of the pattern's structure pass over literals.
void skipLiteral(std::string_view pattern, std::size_t& src, char ch) {
    if (ch == '\\') {
        if (src < pattern.size()) ++src;
        return;
    }
    while (src < pattern.size() && pattern[src++] != ch) {
    }
}

// Start of `section` (0 positive, 1 negative, 2 zero); the first section when it is absent or
// empty.
std::size_t findSection(std::string_view pattern, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < pattern.size()) {
        char ch = pattern[src++];
        switch (ch) {
        case '\'':
        case '"':
        case '\\':
            skipLiteral(pattern, src, ch);
            break;
        case ';':
            if (--section != 0) break;
            if (src < pattern.size() && pattern[src] != ';') return src;
            return 0;
        default:
            break;
        }
    }
    return 0;
}

bool startsExponent(std::string_view pattern, std::size_t src) {
    if (src < pattern.size() && pattern[src] == '0') return true;
    return src + 1 < pattern.size() && (pattern[src] == '+' || pattern[src] == '-') &&
           pattern[src + 1] == '0';
}

// What one section asks for: placeholder counts and positions, scaling, grouping.
struct SectionShape {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX; // placeholder index of the first '0'
    int lastDigit = 0;        // placeholder count up to the last '0'
    int thousandPos = -1;
    int thousandCount = 0;
    int scaleAdjust = 0;
    bool thousandSeps = false;
    bool scientific = false;
};

SectionShape scanSection(std::string_view pattern, std::size_t src) {
    SectionShape s;
    while (src < pattern.size() && pattern[src] != ';') {
        char ch = pattern[src++];
        switch (ch) {
        case '#':
            ++s.digitCount;
            break;
        case '0':
            if (s.firstDigit == INT_MAX) s.firstDigit = s.digitCount;
            s.lastDigit = ++s.digitCount;
            break;
        case '.':
            if (s.decimalPos < 0) s.decimalPos = s.digitCount;
            break;
        case ',':
            // Commas right after each other mark one position; a later comma elsewhere makes
            // the pattern grouped.
            if (s.digitCount > 0 && s.decimalPos < 0) {
                if (s.thousandPos >= 0) {
                    if (s.thousandPos == s.digitCount) {
                        ++s.thousandCount;
                        break;
                    }
                    s.thousandSeps = true;
                }
                s.thousandPos = s.digitCount;
                s.thousandCount = 1;
            }
            break;
        case '%':
            s.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
        case '\\':
            skipLiteral(pattern, src, ch);
            break;
        case 'E':
        case 'e':
            if (startsExponent(pattern, src)) {
                while (++src < pattern.size() && pattern[src] == '0') {
                }
                s.scientific = true;
            }
            break;
        default:
            if (pattern.substr(src - 1, perMille.size()) == perMille) {
                s.scaleAdjust += 3;
                src += perMille.size() - 1;
            }
            break;
        }
    }
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (s.thousandPos >= 0) {
        // Commas right before the point divide by a thousand each; elsewhere they group.
        if (s.thousandPos == s.decimalPos) {
            s.scaleAdjust -= s.thousandCount * 3;
        } else {
            s.thousandSeps = true;
        }
    }
    return s;
}

// Writes the digits of `n` (already rounded for this section) through the section's text.
class SectionWriter {
public:
    SectionWriter(const DecimalNumber& n, std::string_view pattern, std::size_t section,
                  const SectionShape& shape)
        : n_(n), pattern_(pattern), src_(section), shape_(shape), scientific_(shape.scientific) {
        firstDigit_ = shape.firstDigit < shape.decimalPos ? shape.decimalPos - shape.firstDigit : 0;
        lastDigit_ = shape.lastDigit > shape.decimalPos ? shape.decimalPos - shape.lastDigit : 0;
        if (scientific_) {
            digPos_ = shape.decimalPos;
            adjust_ = 0;
        } else {
            digPos_ = std::max(n.scale, shape.decimalPos);
            adjust_ = n.scale - shape.decimalPos;
        }
        if (shape.thousandSeps) {
            int totalDigits = digPos_ + std::min(adjust_, 0);
            int numDigits = std::max(firstDigit_, totalDigits);
            nextSeparator_ = numDigits > 3 ? (numDigits - 1) / 3 * 3 : 0;
        }
    }

    std::string write(bool withSign) {
        if (withSign) out_ += '-';
        while (src_ < pattern_.size() && pattern_[src_] != ';')
            step(pattern_[src_++]);
        return std::move(out_);
    }

private:
    void step(char ch) {
        if (adjust_ > 0 && (ch == '#' || ch == '0' || ch == '.')) writeExtraWholeDigits();
        switch (ch) {
        case '#':
        case '0':
            writePlaceholder();
            break;
        case '.':
            writePoint();
            break;
        case ',':
            break;
        case '%':
            out_ += '%';
            break;
        case '\'':
        case '"':
            while (src_ < pattern_.size() && pattern_[src_] != ch)
                out_ += pattern_[src_++];
            if (src_ < pattern_.size()) ++src_;
            break;
        case '\\':
            if (src_ < pattern_.size()) out_ += pattern_[src_++];
            break;
        case 'E':
        case 'e':
            writeExponent(ch);
            break;
        default:
            out_ += ch;
            break;
        }
    }

    void put(char digit) {
        out_ += digit;
        if (nextSeparator_ > 0 && digPos_ == nextSeparator_ + 1) {
            out_ += ',';
            nextSeparator_ -= 3;
        }
    }

    // More whole digits than placeholders: all of them go before the first placeholder.
    void writeExtraWholeDigits() {
        for (; adjust_ > 0; --adjust_, --digPos_)
            put(digitAt(n_, cursor_));
    }

    void writePlaceholder() {
        char digit = 0;
        if (adjust_ < 0) {
            ++adjust_;
            digit = digPos_ <= firstDigit_ ? '0' : 0;
        } else if (cursor_ < n_.count) {
            digit = n_.digits[cursor_++];
        } else {
            digit = digPos_ > lastDigit_ ? '0' : 0;
        }
        if (digit != 0) put(digit);
        --digPos_;
    }

    void writePoint() {
        if (digPos_ != 0 || pointWritten_) return;
        if (lastDigit_ < 0 || (shape_.decimalPos < shape_.digitCount && cursor_ < n_.count)) {
            out_ += '.';
            pointWritten_ = true;
        }
    }

    void writeExponent(char letter) {
        if (!scientific_) {
            out_ += letter;
            if (src_ < pattern_.size() && (pattern_[src_] == '+' || pattern_[src_] == '-'))
                out_ += pattern_[src_++];
            while (src_ < pattern_.size() && pattern_[src_] == '0')
                out_ += pattern_[src_++];
            return;
        }
        if (!startsExponent(pattern_, src_)) {
            out_ += letter;
            return;
        }
        bool positiveSign = pattern_[src_] == '+';
        int zeros = pattern_[src_] == '0' ? 1 : 0;
        while (++src_ < pattern_.size() && pattern_[src_] == '0')
            ++zeros;
        int exponent = n_.isZero() ? 0 : n_.scale - shape_.decimalPos;
        appendExponent(out_, exponent, letter, std::min(zeros, 10), positiveSign);
        scientific_ = false;
    }

    const DecimalNumber& n_;
    std::string_view pattern_;
    std::size_t src_;
    const SectionShape& shape_;
    bool scientific_;
    int firstDigit_ = 0;
    int lastDigit_ = 0;
    int digPos_ = 0;
    int adjust_ = 0;
    int nextSeparator_ = 0; // whole-digit count after which the next ',' follows (0: none)
    int cursor_ = 0;
    bool pointWritten_ = false;
    std::string out_;
};

std::string formatCustom(DecimalNumber& n, std::string_view pattern) {
    std::size_t section = findSection(pattern, n.isZero() ? 2 : (n.negative ? 1 : 0));
    SectionShape shape;
    while (true) {
        shape = scanSection(pattern, section);
        if (n.isZero()) {
            n.scale = 0;
            break;
        }
        n.shiftScale(shape.scaleAdjust);
        if (shape.scientific) {
            n.roundToSignificant(shape.digitCount);
        } else {
            n.roundToFraction(shape.digitCount - shape.decimalPos);
        }
        if (!n.isZero()) break;
        // Rounded to zero: the zero section (or the first) takes over.
        std::size_t zeroSection = findSection(pattern, 2);
        if (zeroSection == section) break;
        section = zeroSection;
    }
    // The negative section carries its own sign, if any.
    return SectionWriter(n, pattern, section, shape).write(n.negative && section == 0);
}

// ---------------------------------------------------------------------------------------------
// Parsing

std::string_view trimWhite(std::string_view text) {
    while (!text.empty() && isWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

struct RealShape {
    long magnitude = 0; // decimal exponent of the first non-zero digit (0 for zero)
    bool grouped = false;
};

// Checks "[sign] digits [. digits] [e [sign] digits]" (at least one mantissa digit), where
// group separators may follow any digit of the whole part ("1,234.5", "1,,2", "1,e5"; not
// ",1" nor "1.2,3"). The magnitude tells an overflow from an underflow.
std::optional<RealShape> scanReal(std::string_view t) {
    RealShape shape;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    long firstNonZero = LONG_MIN;
    long mantissaDigits = 0;
    long wholeDigits = 0;
    for (; i < t.size() && (isDigit(t[i]) || (t[i] == ',' && wholeDigits > 0)); ++i) {
        if (t[i] == ',') {
            shape.grouped = true;
            continue;
        }
        if (t[i] != '0' && firstNonZero == LONG_MIN) firstNonZero = wholeDigits;
        ++wholeDigits;
        ++mantissaDigits;
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && isDigit(t[i]); ++i, ++mantissaDigits) {
            if (t[i] != '0' && firstNonZero == LONG_MIN) firstNonZero = mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i == t.size() || !isDigit(t[i])) return std::nullopt;
        for (; i < t.size() && isDigit(t[i]); ++i) {
            exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000L);
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != t.size()) return std::nullopt;
    if (firstNonZero != LONG_MIN) shape.magnitude = wholeDigits - 1 - firstNonZero + exponent;
    return shape;
}

template <typename T> std::optional<T> parseReal(std::string_view text) {
    std::string_view t = trimWhite(text);
    if (t == positiveInfinityText) return std::numeric_limits<T>::infinity();
    if (t == negativeInfinityText) return -std::numeric_limits<T>::infinity();
    if (t == nanText) return std::numeric_limits<T>::quiet_NaN();
    std::optional<RealShape> shape = scanReal(t);
    if (!shape) return std::nullopt;
    bool negative = t.front() == '-';
    if (t.front() == '+') t.remove_prefix(1); // from_chars takes '-' only
    std::string ungrouped;
    if (shape->grouped) {
        ungrouped.reserve(t.size());
        for (char c : t) {
            if (c != ',') ungrouped += c;
        }
        t = ungrouped;
    }
    const char* last = t.data() + t.size();
    T value{};
    auto result = std::from_chars(t.data(), last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large does not parse.
        if (shape->magnitude >= 0) return std::nullopt;
        value = T(0);
    } else if (result.ec != std::errc{} || result.ptr != last) {
        return std::nullopt;
    }
    if (value != T(0)) return value;
    // Zero reads as +0 ("-0" too), like a double too small for a double. A float too small for
    // a float keeps its sign when a double would hold it, as in a narrowed double ("-1e-46").
    if constexpr (std::is_same_v<T, float>) {
        double wide = 0.0;
        if (negative && std::from_chars(t.data(), last, wide).ec == std::errc{} && wide != 0.0)
            return -0.0f;
    }
    return T(0);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

// Text for NaN and the infinities, which every pattern writes the same way.
bool specialText(double v, std::string& out) {
    if (std::isnan(v)) {
        out = nanText;
    } else if (std::isinf(v)) {
        out = v > 0 ? positiveInfinityText : negativeInfinityText;
    } else {
        return false;
    }
    return true;
}

// Significant digits a real number keeps before a pattern rounds it: 7 for a float, 15 for a
// double; "R" and "G" or "E" patterns wider than that keep 9 and 17.
int keptDigits(Source source, char letter, int precision) {
    const int normal = source == Source::single ? 7 : 15;
    switch (letter) {
    case 'R':
    case 'r':
        return normal + 2;
    case 'G':
    case 'g':
        return precision > normal ? normal + 2 : normal;
    case 'E':
    case 'e':
        return precision + 1 > normal ? normal + 2 : normal;
    default:
        return normal;
    }
}

// "R": the general form with the normal digits when it reads back as the same value, else
// with two digits more.
std::string formatRoundTrip(double v, Source source) {
    const int normal = source == Source::single ? 7 : 15;
    DecimalNumber n = DecimalNumber::ofReal(v, normal);
    std::string text = layoutGeneral(n, normal, 'E');
    bool readsBack = source == Source::single ? parseReal<float>(text) == static_cast<float>(v)
                                              : parseReal<double>(text) == v;
    if (readsBack) return text;
    n = DecimalNumber::ofReal(v, normal + 2);
    return layoutGeneral(n, normal + 2, 'E');
}

// A float (held exactly as a double) or a double in `pattern`; the empty pattern is "G".
std::string formatReal(double v, std::string_view pattern, Source source) {
    std::string special;
    if (specialText(v, special)) return special;
    char letter = 'G';
    int precision = -1;
    if (!pattern.empty() && !parseStandard(pattern, letter, precision)) {
        DecimalNumber n = DecimalNumber::ofReal(v, keptDigits(source, 0, -1));
        return formatCustom(n, pattern);
    }
    if (letter == 'R' || letter == 'r') return formatRoundTrip(v, source);
    DecimalNumber n = DecimalNumber::ofReal(v, keptDigits(source, letter, precision));
    return formatStandard(n, letter, precision, source);
}

// An integer in `pattern`; `bits` is its two's complement in its own width, for "X".
std::string formatInteger(std::int64_t v, std::uint64_t bits, std::string_view pattern) {
    DecimalNumber n = DecimalNumber::ofInteger(v);
    char letter = 'G';
    int precision = -1;
    if (!pattern.empty() && !parseStandard(pattern, letter, precision))
        return formatCustom(n, pattern);
    if (letter == 'X' || letter == 'x') return formatHex(bits, precision, letter == 'X');
    return formatStandard(n, letter, precision, Source::integer);
}

} // namespace

// --- general form

std::string NumberFormat::general(float v) {
    // Whole numbers below 10^7 (the values of a game, written at every change) are their digits;
    // the decimal digits below give the same text for every one of them.
    if (std::fabs(v) < 1e7f && v == std::trunc(v)) return std::to_string(static_cast<int>(v));
    std::string special;
    if (specialText(v, special)) return special;
    DecimalNumber n = DecimalNumber::ofReal(v, 7);
    return layoutGeneral(n, 7, 'E');
}

std::string NumberFormat::generalDouble(double v) {
    std::string special;
    if (specialText(v, special)) return special;
    DecimalNumber n = DecimalNumber::ofReal(v, 15);
    return layoutGeneral(n, 15, 'E');
}

// --- patterns

std::string NumberFormat::format(float v, std::string_view pattern) {
    // Displays write the same few values with the same pattern frame after frame: the last texts
    // are remembered per thread (the text is a function of the value's bits and the pattern).
    struct Remembered {
        std::uint32_t bits = 0;
        bool used = false;
        std::string pattern, text;
    };
    thread_local std::array<Remembered, 64> memo;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    Remembered& slot =
        memo[(bits * 2654435761u ^ std::hash<std::string_view>{}(pattern)) % memo.size()];
    if (slot.used && slot.bits == bits && slot.pattern == pattern) return slot.text;
    std::string text = formatReal(v, pattern, Source::single);
    slot.used = true;
    slot.bits = bits;
    slot.pattern.assign(pattern);
    slot.text = text;
    return text;
}

std::string NumberFormat::format(double v, std::string_view pattern) {
    return formatReal(v, pattern, Source::dual);
}

std::string NumberFormat::format(std::int32_t v, std::string_view pattern) {
    return formatInteger(v, static_cast<std::uint32_t>(v), pattern);
}

std::string NumberFormat::format(std::int64_t v, std::string_view pattern) {
    return formatInteger(v, static_cast<std::uint64_t>(v), pattern);
}

// --- parsing

std::optional<float> NumberFormat::tryParseFloat(std::string_view text) {
    return parseReal<float>(text);
}

std::optional<double> NumberFormat::tryParseDouble(std::string_view text) {
    return parseReal<double>(text);
}

std::optional<std::int32_t> NumberFormat::tryParseInt(std::string_view text) {
    std::string_view t = trimWhite(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    for (char c : t) {
        if (!isDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

float NumberFormat::parseFloat(std::string_view text) {
    return tryParseFloat(text).value_or(0.0f);
}

double NumberFormat::parseDouble(std::string_view text) {
    return tryParseDouble(text).value_or(0.0);
}

std::int32_t NumberFormat::parseInt(std::string_view text) {
    return tryParseInt(text).value_or(0);
}

} // namespace holdout::platform
