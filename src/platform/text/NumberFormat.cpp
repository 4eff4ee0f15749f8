// NumberFormat implementation. Every number becomes a DecimalNumber (digits, decimal point
// position, sign) taken from std::to_chars; the pattern engines round those digits half away
// from zero and lay them out with the invariant culture's symbols ("." point, "," groups of
// three, "-" sign, "%" / "‰", "NaN", "Infinity"). Parsing validates the text's shape itself
// and leaves the rounding to std::from_chars.
#include "platform/text/NumberFormat.hpp"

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
#include <vector>

namespace holdout::platform {
namespace {

constexpr std::string_view perMille = "\u2030";
constexpr std::string_view nanText = "NaN";
constexpr std::string_view positiveInfinityText = "Infinity";
constexpr std::string_view negativeInfinityText = "-Infinity";

// Largest count of significant digits in the exact decimal expansion of any double.
constexpr int exactDoubleDigits = 767;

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
// A finite number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale, the digits without
// leading or trailing zeros (none for zero). Zero is never negative.
struct DecimalNumber {
    std::string digits;
    int scale = 0;
    bool negative = false;

    // A double is first converted to a few significant digits only (correctly rounded). A
    // rounding that those digits cannot decide (a position beyond them, or a seeming tie)
    // fetches the exact expansion of `source` first.
    bool approximate = false;
    int approximateDigits = 0;
    double source = 0.0;
    int shift = 0; // scale changes since conversion ('%', '‰', trailing commas)

    void shiftScale(int by) {
        scale += by;
        shift += by;
    }

    // Keeps `count` significant digits.
    void roundToSignificant(int count) {
        if (needsExact(count)) makeExact();
        roundAt(count);
    }

    // Keeps `decimals` digits after the point (negative: rounds to tens, hundreds, ...).
    void roundToFraction(int decimals) {
        if (needsExact(scale + decimals)) makeExact();
        roundAt(scale + decimals);
    }

private:
    bool needsExact(int pos) const {
        if (!approximate) return false;
        if (pos >= approximateDigits - 1) return true;
        return pos >= 0 && digits.size() == static_cast<std::size_t>(pos) + 1 && digits[pos] == '5';
    }

    void makeExact();

    // Keeps the first `pos` digits, rounding half away from zero on the next digit.
    void roundAt(int pos) {
        int size = static_cast<int>(digits.size());
        int i = std::clamp(pos, 0, size);
        if (i == pos && i < size && digits[i] >= '5') {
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
        digits.resize(i);
        if (i == 0) {
            scale = 0;
            negative = false; // a value that rounds to zero prints without its sign
        }
        approximate = false;
    }
};

// Reads to_chars' scientific text "-d.ddde+XX" (or "de-XX").
DecimalNumber fromScientific(const char* first, const char* last) {
    DecimalNumber n;
    if (first != last && *first == '-') {
        n.negative = true;
        ++first;
    }
    n.digits.reserve(static_cast<std::size_t>(last - first));
    for (; first != last && *first != 'e'; ++first) {
        if (*first != '.') n.digits.push_back(*first);
    }
    int exponent = 0;
    if (first != last) {
        ++first; // 'e'
        bool negativeExponent = first != last && *first == '-';
        if (first != last && (*first == '-' || *first == '+')) ++first;
        std::from_chars(first, last, exponent);
        if (negativeExponent) exponent = -exponent;
    }
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) {
        n.negative = false;
        return n;
    }
    n.scale = exponent + 1;
    return n;
}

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

DecimalNumber exactDecimal(double v) {
    char buffer[exactDoubleDigits + 16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                                exactDigitCount(v) - 1);
    return fromScientific(buffer, result.ptr);
}

void DecimalNumber::makeExact() {
    DecimalNumber exact = exactDecimal(source);
    digits = std::move(exact.digits);
    scale = exact.scale + shift;
    approximate = false;
}

// The exact value of `v`, to be refined on demand; `digits` significant digits at first.
template <typename T> DecimalNumber approximateDecimal(T v, int digits) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits - 1);
    DecimalNumber n = fromScientific(buffer, result.ptr);
    n.approximate = true;
    n.approximateDigits = digits;
    n.source = static_cast<double>(v);
    return n;
}

// The shortest digits that read back as the same float: what the value "is" to a reader.
DecimalNumber shortestDecimal(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    return fromScientific(buffer, result.ptr);
}

DecimalNumber integerDecimal(std::int64_t v) {
    DecimalNumber n;
    std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : v;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    n.digits.assign(buffer, result.ptr);
    n.scale = static_cast<int>(n.digits.size());
    n.negative = v < 0;
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) n = DecimalNumber{};
    return n;
}

// ---------------------------------------------------------------------------------------------
// Layout helpers shared by the standard patterns.

char digitAt(const DecimalNumber& n, std::size_t& cursor) {
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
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
    std::size_t cursor = 0;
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
    std::size_t cursor = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos)
            out += digitAt(n, cursor);
    } else {
        out += '0';
    }
    if (cursor < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        while (cursor < n.digits.size())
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
    std::size_t cursor = 0;
    out += digitAt(n, cursor);
    if (decimals > 0) out += '.';
    for (int i = 0; i < decimals; ++i)
        out += digitAt(n, cursor);
    appendExponent(out, n.digits.empty() ? 0 : n.scale - 1, exponentLetter, 3, true);
    return out;
}

std::string formatStandard(DecimalNumber& n, char letter, int precision, Source source) {
    switch (letter) {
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
            for (int group = 3; numDigits > group; group += 3)
                separators_.push_back(group);
        }
        nextSeparator_ = static_cast<int>(separators_.size()) - 1;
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
        if (shape_.thousandSeps && digPos_ > 1 && nextSeparator_ >= 0 &&
            digPos_ == separators_[nextSeparator_] + 1) {
            out_ += ',';
            --nextSeparator_;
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
        } else if (cursor_ < n_.digits.size()) {
            digit = n_.digits[cursor_++];
        } else {
            digit = digPos_ > lastDigit_ ? '0' : 0;
        }
        if (digit != 0) put(digit);
        --digPos_;
    }

    void writePoint() {
        if (digPos_ != 0 || pointWritten_) return;
        if (lastDigit_ < 0 ||
            (shape_.decimalPos < shape_.digitCount && cursor_ < n_.digits.size())) {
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
        int exponent = n_.digits.empty() ? 0 : n_.scale - shape_.decimalPos;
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
    std::vector<int> separators_; // whole-digit counts after which a ',' follows
    int nextSeparator_ = -1;
    std::size_t cursor_ = 0;
    bool pointWritten_ = false;
    std::string out_;
};

std::string formatCustom(DecimalNumber& n, std::string_view pattern) {
    std::size_t section = findSection(pattern, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    SectionShape shape;
    while (true) {
        shape = scanSection(pattern, section);
        if (n.digits.empty()) {
            n.scale = 0;
            break;
        }
        n.shiftScale(shape.scaleAdjust);
        if (shape.scientific) {
            n.roundToSignificant(shape.digitCount);
        } else {
            n.roundToFraction(shape.digitCount - shape.decimalPos);
        }
        if (!n.digits.empty()) break;
        // Rounded to zero: the zero section (or the first) takes over.
        std::size_t zeroSection = findSection(pattern, 2);
        if (zeroSection == section) break;
        section = zeroSection;
    }
    // The negative section carries its own sign, if any.
    return SectionWriter(n, pattern, section, shape).write(n.negative && section == 0);
}

// ---------------------------------------------------------------------------------------------

std::string formatNumber(DecimalNumber n, std::string_view pattern, Source source) {
    if (pattern.empty()) return formatGeneral(n, 0, source, 'E');
    char letter = 0;
    int precision = -1;
    if (parseStandard(pattern, letter, precision))
        return formatStandard(n, letter, precision, source);
    return formatCustom(n, pattern);
}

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

// A general-form pattern ("", "G", "g7"): floats use their exact value there, like the
// general form itself, rather than their shortest text.
bool isGeneralPattern(std::string_view pattern) {
    char letter = 0;
    int precision = -1;
    return pattern.empty() ||
           (parseStandard(pattern, letter, precision) && (letter == 'G' || letter == 'g'));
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

// Checks "[sign] digits [. digits] [e [sign] digits]" (at least one mantissa digit) and
// returns the decimal exponent of its first non-zero digit (0 for zero), used to tell an
// overflow from an underflow.
std::optional<long> scanReal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    long firstNonZero = LONG_MIN;
    long mantissaDigits = 0;
    long wholeDigits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i, ++wholeDigits, ++mantissaDigits) {
        if (t[i] != '0' && firstNonZero == LONG_MIN) firstNonZero = wholeDigits;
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
    if (firstNonZero == LONG_MIN) return 0;
    return wholeDigits - 1 - firstNonZero + exponent;
}

template <typename T> std::optional<T> parseReal(std::string_view text) {
    std::string_view t = trimWhite(text);
    if (t == positiveInfinityText) return std::numeric_limits<T>::infinity();
    if (t == negativeInfinityText) return -std::numeric_limits<T>::infinity();
    if (t == nanText) return std::numeric_limits<T>::quiet_NaN();
    std::optional<long> magnitude = scanReal(t);
    if (!magnitude) return std::nullopt;
    bool negative = t.front() == '-';
    if (t.front() == '+') t.remove_prefix(1); // from_chars takes '-' only
    T value{};
    auto result = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large does not parse.
        if (*magnitude < 0) return negative ? -T(0) : T(0);
        return std::nullopt;
    }
    if (result.ec != std::errc{} || result.ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

} // namespace

// --- general form

std::string NumberFormat::general(float v) {
    // Whole numbers below 10^7 (the values of a game, written at every change) are their digits;
    // the decimal approximation below gives the same text for every one of them.
    if (std::fabs(v) < 1e7f && v == std::trunc(v)) return std::to_string(static_cast<int>(v));
    std::string special;
    if (specialText(v, special)) return special;
    DecimalNumber n = approximateDecimal(v, 9);
    return formatGeneral(n, 7, Source::single, 'E');
}

std::string NumberFormat::generalDouble(double v) {
    std::string special;
    if (specialText(v, special)) return special;
    DecimalNumber n = approximateDecimal(v, 17);
    return formatGeneral(n, 15, Source::dual, 'E');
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
    Remembered& slot = memo[(bits * 2654435761u ^ std::hash<std::string_view>{}(pattern)) % memo.size()];
    if (slot.used && slot.bits == bits && slot.pattern == pattern) return slot.text;
    std::string text;
    if (!specialText(v, text)) {
        DecimalNumber n = isGeneralPattern(pattern) ? approximateDecimal(v, 9) : shortestDecimal(v);
        text = formatNumber(std::move(n), pattern, Source::single);
    }
    slot.used = true;
    slot.bits = bits;
    slot.pattern.assign(pattern);
    slot.text = text;
    return text;
}

std::string NumberFormat::format(double v, std::string_view pattern) {
    std::string special;
    if (specialText(v, special)) return special;
    return formatNumber(approximateDecimal(v, 17), pattern, Source::dual);
}

std::string NumberFormat::format(std::int32_t v, std::string_view pattern) {
    return format(static_cast<std::int64_t>(v), pattern);
}

std::string NumberFormat::format(std::int64_t v, std::string_view pattern) {
    return formatNumber(integerDecimal(v), pattern, Source::integer);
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
