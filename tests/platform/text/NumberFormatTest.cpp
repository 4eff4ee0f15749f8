// NumberFormat: the invariant-culture reference table, rounding at the edges (the digits a
// float or double keeps, ties), grouping, sections, integer-only patterns, and parsing.
#include "platform/text/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using holdout::platform::NumberFormat;

namespace {

struct GeneralCase {
    float value;
    const char* text;
};

struct PatternCase {
    const char* pattern;
    double value;
    const char* text;
};

struct ParseCase {
    const char* text;
    float value;
};

struct IntCase {
    const char* text;
    int value;
};

// Every pattern row is written for the values as the game stores them (float) and as doubles.
void expectBothSources(const PatternCase& c) {
    EXPECT_EQ(NumberFormat::format(static_cast<float>(c.value), c.pattern), c.text)
        << "float " << c.value << " in '" << c.pattern << "'";
    EXPECT_EQ(NumberFormat::format(c.value, c.pattern), c.text)
        << "double " << c.value << " in '" << c.pattern << "'";
}

} // namespace

// --- the reference table

TEST(NumberFormat, GeneralFormMatchesReferenceTable) {
    const GeneralCase cases[] = {
        {0.0f, "0"},         {-5.0f, "-5"},           {1.5f, "1.5"},
        {0.1f, "0.1"},       {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"}, {0.00001f, "1E-05"},     {3.14159265f, "3.141593"},
        {1e20f, "1E+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::general(c.value), c.text) << c.value;
}

TEST(NumberFormat, PatternsMatchReferenceTable) {
    const PatternCase cases[] = {
        {"0.##", 4.5, "4.5"},
        {"0.##", 4, "4"},
        {"0.##", 4.567, "4.57"},
        {"0.##", -1.234, "-1.23"},
        {"0", 45.4, "45"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", -0.4, "0"},
        {"#", 0, ""},
        {"#", 0.25, ""},
        {"#", 0.75, "1"},
        {"0.0", 1, "1.0"},
        {"0.00", 0.75, "0.75"},
        {"n0", 12345, "12,345"},
        {"n0", 1234.5, "1,235"},
        {"n0", -1234, "-1,234"},
        {"#,##0.0", 1234.56, "1,234.6"},
        {"0%", 0.45, "45%"},
        {"0 'days'", 3, "3 days"},
        {"0;(0);zero", -3, "(3)"},
        {"0;(0);zero", 0, "zero"},
    };
    for (const auto& c : cases)
        expectBothSources(c);
}

TEST(NumberFormat, ParsingMatchesReferenceTable) {
    const ParseCase floats[] = {
        {"1.5", 1.5f}, {"1.234568E+07", 12345680.0f}, {" 2 ", 2.0f}, {"abc", 0.0f}, {"", 0.0f},
    };
    for (const auto& c : floats)
        EXPECT_EQ(NumberFormat::parseFloat(c.text), c.value) << c.text;
    const IntCase ints[] = {
        {"7", 7}, {" -7 ", -7}, {"+7", 7}, {"1.5", 0}, {"", 0}, {"2147483648", 0},
    };
    for (const auto& c : ints)
        EXPECT_EQ(NumberFormat::parseInt(c.text), c.value) << c.text;
}

// --- general form

TEST(NumberFormat, GeneralRoundsTiesAtSeventhDigitAwayFromZero) {
    // 12345685 is an exact float: the 8th digit is a true tie.
    EXPECT_EQ(NumberFormat::general(12345685.0f), "1.234569E+07");
    EXPECT_EQ(NumberFormat::general(-12345685.0f), "-1.234569E+07");
    EXPECT_EQ(NumberFormat::general(1234567.5f), "1234568");
    // Just below a tie in its exact value (1.000000476837...), though its shortest text is
    // "1.0000005": the general form follows the exact value.
    EXPECT_EQ(NumberFormat::general(1.0000005f), "1");
    // Rounding up into the next power of ten switches to the exponent form.
    EXPECT_EQ(NumberFormat::general(9999999.5f), "1E+07");
}

TEST(NumberFormat, GeneralEdgeTexts) {
    EXPECT_EQ(NumberFormat::general(-0.0f), "0");
    EXPECT_EQ(NumberFormat::general(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(NumberFormat::general(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(NumberFormat::general(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(NumberFormat::general(-0.000012345678f), "-1.234568E-05");
    EXPECT_EQ(NumberFormat::general(0.00012345678f), "0.0001234568");
    EXPECT_EQ(NumberFormat::general(std::numeric_limits<float>::max()), "3.402823E+38");
    EXPECT_EQ(NumberFormat::general(std::numeric_limits<float>::denorm_min()), "1.401298E-45");
}

TEST(NumberFormat, GeneralDoubleKeepsFifteenDigits) {
    EXPECT_EQ(NumberFormat::generalDouble(0.1), "0.1");
    EXPECT_EQ(NumberFormat::generalDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(NumberFormat::generalDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(NumberFormat::generalDouble(1234567890123456.0), "1.23456789012346E+15");
    EXPECT_EQ(NumberFormat::generalDouble(-1e-7), "-1E-07");
    EXPECT_EQ(NumberFormat::generalDouble(-0.0), "0");
}

// --- rounding of patterns

TEST(NumberFormat, PatternsRoundTheDigitsTheTypeKeeps) {
    // A float keeps 7 significant digits, a double 15; the pattern rounds those again, half
    // away from zero. 56481.715f is 56481.71484375 (kept: 56481.71); 2.675 is 2.67499999...
    // (kept: 2.67500000000000); 0.15 is 0.149999999... (kept: 0.150000000000000).
    EXPECT_EQ(NumberFormat::format(56481.715f, "N2"), "56,481.71");
    EXPECT_EQ(NumberFormat::format(12345678.0f, "n0"), "12,345,680");
    EXPECT_EQ(NumberFormat::format(0.35f, "G1"), "0.4");
    EXPECT_EQ(NumberFormat::format(2.675f, "F2"), "2.68");
    EXPECT_EQ(NumberFormat::format(2.675, "F2"), "2.68");
    EXPECT_EQ(NumberFormat::format(0.15, "F1"), "0.2");
    EXPECT_EQ(NumberFormat::format(1.005, "0.00"), "1.01");
    EXPECT_EQ(NumberFormat::format(0.1f, "0.0000000000"), "0.1000000000");
    EXPECT_EQ(NumberFormat::format(0.1, "0.00000000000000000000"), "0.10000000000000000000");
    EXPECT_EQ(NumberFormat::format(100000000000000.125, "F2"), "100000000000000.00");
    // Exact binary ties round away from zero (not to even).
    EXPECT_EQ(NumberFormat::format(0.125, "0.00"), "0.13");
    EXPECT_EQ(NumberFormat::format(-0.125, "F2"), "-0.13");
}

TEST(NumberFormat, WidePatternsKeepTwoDigitsMore) {
    // "G8" and up, "E7" and up keep 9 digits of a float (rounded again to the pattern);
    // "G16" and up, "E15" and up keep 17 of a double.
    EXPECT_EQ(NumberFormat::format(0.35f, "G8"), "0.34999999");
    EXPECT_EQ(NumberFormat::format(-0.009625f, "G8"), "-0.009625"); // 9 digits: -0.00962499995
    EXPECT_EQ(NumberFormat::format(0.35f, "E10"), "3.4999999400E-001");
    EXPECT_EQ(NumberFormat::format(0.1, "G17"), "0.10000000000000001");
    EXPECT_EQ(NumberFormat::format(0.1, "G16"), "0.1");
    EXPECT_EQ(NumberFormat::format(2.675, "E16"), "2.6749999999999998E+000");
}

TEST(NumberFormat, KeptDigitsNearATieFollowTheExactValue) {
    // The two digits after the kept ones read "50" in all three: below, at and above a tie.
    EXPECT_EQ(NumberFormat::format(3559719.754030495, ""), "3559719.75403049");
    EXPECT_EQ(NumberFormat::format(601542932.5859375, ""), "601542932.585938");
    EXPECT_EQ(NumberFormat::format(0.2710189395856315, ""), "0.271018939585632");
    EXPECT_EQ(NumberFormat::format(5.4187135e-06f, ""), "5.418713E-06");
    EXPECT_EQ(NumberFormat::format(8263284.5f, ""), "8263285");
    EXPECT_EQ(NumberFormat::format(6.6804165e-07f, ""), "6.680417E-07");
}

TEST(NumberFormat, NoNegativeZero) {
    EXPECT_EQ(NumberFormat::format(-0.0, "0.00"), "0.00");
    EXPECT_EQ(NumberFormat::format(-0.001, "F2"), "0.00");
    EXPECT_EQ(NumberFormat::format(-0.004f, "n2"), "0.00");
    EXPECT_EQ(NumberFormat::format(-0.4f, "#"), "");
    EXPECT_EQ(NumberFormat::format(-0.2, "0%"), "-20%");
    EXPECT_EQ(NumberFormat::format(-0.002, "0%"), "0%");
}

// --- standard patterns

TEST(NumberFormat, StandardPatterns) {
    const PatternCase cases[] = {
        {"N", 1234.5, "1,234.50"},
        {"n3", -0.5, "-0.500"},
        {"N1", 999.95, "1,000.0"},
        {"F", 3, "3.00"},
        {"f0", 2.5, "3"},
        {"F1", 0.05, "0.1"},
        {"P", 0.1234, "12.34 %"},
        {"p0", -0.456, "-46 %"},
        {"P1", 12.5, "1,250.0 %"},
        {"D", 42, "42"},
        {"D5", -42, "-00042"},
        {"d3", 7.6, "008"},
        {"G", 12345678, "12345678"},
        {"G3", 12345, "1.23E+04"},
        {"g2", 0.000012, "1.2e-05"},
        {"E", 12345.678, "1.234568E+004"},
        {"e2", -0.00012345, "-1.23e-004"},
        {"E0", 0, "0E+000"},
        {"", 0.25, "0.25"},
        {"C", -1234.5, "(\u00a41,234.50)"},
        {"c0", 0.4, "\u00a40"},
        {"X", 5, "5"}, // a letter with no meaning for a real number writes the general form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::format(c.value, c.pattern), c.text)
            << c.value << " in '" << c.pattern << "'";
    }
}

TEST(NumberFormat, GeneralPatternOfFloatIsTheGeneralForm) {
    EXPECT_EQ(NumberFormat::format(12345678.0f, ""), "1.234568E+07");
    EXPECT_EQ(NumberFormat::format(12345678.0f, "G"), "1.234568E+07");
    EXPECT_EQ(NumberFormat::format(3.14159265f, "G3"), "3.14");
    EXPECT_EQ(NumberFormat::format(0.1, "G"), "0.1");
}

TEST(NumberFormat, IntegersFormatExactly) {
    EXPECT_EQ(NumberFormat::format(123456789, "n0"), "123,456,789");
    EXPECT_EQ(NumberFormat::format(123456789, ""), "123456789");
    EXPECT_EQ(NumberFormat::format(INT32_MIN, "D"), "-2147483648");
    EXPECT_EQ(NumberFormat::format(INT64_MIN, "#,0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::format(0, "#"), "");
    EXPECT_EQ(NumberFormat::format(5, "00"), "05");
    EXPECT_EQ(NumberFormat::format(-5, "0;(0)"), "(5)");
    EXPECT_EQ(NumberFormat::format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::format(std::int64_t{-1}, "x"), "ffffffffffffffff");
    EXPECT_EQ(NumberFormat::format(255, "x4"), "00ff");
    EXPECT_EQ(NumberFormat::format(-1234, "C"), "(\u00a41,234.00)");
    EXPECT_EQ(NumberFormat::format(42, "R"), "42"); // no "R" for integers: the general form
}

TEST(NumberFormat, RoundTripPattern) {
    EXPECT_EQ(NumberFormat::format(0.1f, "R"), "0.1");
    EXPECT_EQ(NumberFormat::format(56481.715f, "R"), "56481.7148"); // 7 digits do not read back
    EXPECT_EQ(NumberFormat::format(0.1, "R"), "0.1");
    EXPECT_EQ(NumberFormat::format(1.0 / 3.0, "r"), "0.33333333333333331");
    EXPECT_EQ(NumberFormat::format(-0.0, "R"), "0");
    for (float v : {0.1f, 56481.715f, 16777216.0f, 3.4028235e38f, 1e-45f, -1.17549435e-38f})
        EXPECT_EQ(NumberFormat::parseFloat(NumberFormat::format(v, "R")), v) << v;
}

// --- custom patterns

TEST(NumberFormat, GroupSeparatorsAndScaling) {
    const PatternCase cases[] = {
        {"#,#", 1234567, "1,234,567"}, {"0,0", 1234, "1,234"},
        {"#,##0", 999.5, "1,000"},     {"#,##0", 12, "12"},
        {"00,000", 12, "00,012"},      {"0,", 1234567, "1235"},
        {"0,,", 1234567, "1"},         {"#,##0,K", 1234567, "1,235K"},
        {"0.0,", 12345, "12345.0"}, // a comma after the point is ignored
    };
    for (const auto& c : cases)
        expectBothSources(c);
    // Wider than a float holds: digits a double carries exactly.
    EXPECT_EQ(NumberFormat::format(1234567890123.0, "#,##0"), "1,234,567,890,123");
    EXPECT_EQ(NumberFormat::format(-9876543.216, "#,##0.00"), "-9,876,543.22");
    EXPECT_EQ(NumberFormat::format(1e21, "#,##0"), "1,000,000,000,000,000,000,000");
}

TEST(NumberFormat, SectionsChooseBySignAndRoundedZero) {
    const PatternCase cases[] = {
        {"0;(0);zero", 3, "3"},
        {"0;(0);zero", -0.4, "zero"}, // negative rounds to zero: zero section
        {"0;(0);zero", 0.4, "zero"},  // positive rounds to zero: zero section
        {"0;(0)", -0.4, "0"},         // no zero section: first section, no sign
        {"0;(0)", 0, "0"},
        {"0.0;(0.0)", -0.04, "0.0"},
        {"0.0;(0.0)", -0.06, "(0.1)"},
        {"0;;zero", -5, "-5"}, // empty negative section: first section with sign
        {"0;", -5, "-5"},
        {"+0;-0;0", 7, "+7"},
        {"+0;-0;0", -7, "-7"},
        {"'a;b'0;x0", -2, "x2"}, // a quoted ';' does not split sections
        {"0%;(0%)", -0.5, "(50%)"},
    };
    for (const auto& c : cases)
        expectBothSources(c);
}

TEST(NumberFormat, LiteralsEscapesAndSymbols) {
    const PatternCase cases[] = {
        {"\\#0", 5, "#5"},
        {"0 \"pts\"", 5, "5 pts"},
        {"'0'#", 5, "05"},
        {"[0]", -5, "-[5]"},
        {"0.0\u2030", 0.0125, "12.5\u2030"},
        {"pts", 5, "pts"}, // no placeholder: the number is not shown
        {"#.##", 0.5, ".5"},
        {"0.#", 2, "2"},
        {"00.00", 1.5, "01.50"},
        {"#0.0#", 12.345, "12.35"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.0e-0", 0.00012, "1.2e-4"},
        {"0E0", 1500, "2E3"},
        {"0.##E+0", 0, "0E+0"},
        {"0 E", 5, "5 E"},
    };
    for (const auto& c : cases)
        expectBothSources(c);
}

// --- parsing

TEST(NumberFormat, ParsesFloatShapes) {
    const ParseCase cases[] = {
        {" -1.5e3 ", -1500.0f}, {".5", 0.5f},    {"5.", 5.0f},       {"+2.25", 2.25f},
        {"1E-2", 0.01f},        {"\t3\n", 3.0f}, {"1,000", 1000.0f}, {"1e", 0.0f},
        {"+-1", 0.0f},          {".", 0.0f},     {"1.2.3", 0.0f},    {"0x10", 0.0f},
        {"1 2", 0.0f},          {"1e39", 0.0f},  {"infinity", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::parseFloat(c.text), c.value) << c.text;
    EXPECT_FALSE(NumberFormat::tryParseFloat("1e39")); // overflow does not parse
    ASSERT_TRUE(NumberFormat::tryParseFloat("1e-50")); // underflow is zero
    EXPECT_EQ(*NumberFormat::tryParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(NumberFormat::parseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NumberFormat::parseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(NumberFormat::parseFloat(" NaN ")));
}

TEST(NumberFormat, ParsesGroupSeparatorsInTheWholePart) {
    const ParseCase cases[] = {
        {"1,234.5", 1234.5f}, {" -1,000 ", -1000.0f}, {"1,,2", 12.0f}, {"1,e5", 100000.0f},
        {"1,", 1.0f},         {",1", 0.0f},           {"-,1", 0.0f},   {"1.2,3", 0.0f},
        {"1e5,", 0.0f},       {"1, 2", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::parseFloat(c.text), c.value) << c.text;
    EXPECT_EQ(NumberFormat::tryParseDouble("1,234,567.25"), 1234567.25);
    EXPECT_FALSE(NumberFormat::tryParseFloat(","));
    EXPECT_FALSE(NumberFormat::tryParseInt("1,000")); // integers take digits only
}

TEST(NumberFormat, FloatsRoundOnceToNearestFloat) {
    // 1 + 2^-24 + 2^-60: through a double it would become the tie 1 + 2^-24 and then 1.
    EXPECT_EQ(
        NumberFormat::parseFloat("1.000000059604644776257986737988403547205962240695953369140625"),
        std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(NumberFormat::parseFloat("16777217"), 16777216.0f);
    EXPECT_EQ(NumberFormat::parseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(NumberFormat::parseFloat("1e-40"), 1e-40f);
}

TEST(NumberFormat, GeneralFormReadsBack) {
    // What the store writes must read back as the 7-digit value.
    const float values[] = {0.1f, -5.0f, 12345678.0f, 3.14159265f, 1e-30f, 99999.99f};
    for (float v : values) {
        std::string text = NumberFormat::general(v);
        EXPECT_EQ(NumberFormat::general(NumberFormat::parseFloat(text)), text) << text;
    }
    EXPECT_EQ(NumberFormat::parseDouble(NumberFormat::generalDouble(0.1)), 0.1);
}

TEST(NumberFormat, ParsesIntegers) {
    const IntCase cases[] = {
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483649", 0},
        {"007", 7},
        {"-0", 0},
        {"\t12\r\n", 12},
        {"+", 0},
        {"- 5", 0},
        {"5 5", 0},
        {"1e3", 0},
        {"99999999999999999999", 0},
        {"0x1A", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::parseInt(c.text), c.value) << c.text;
    EXPECT_FALSE(NumberFormat::tryParseInt("2147483648"));
    EXPECT_EQ(NumberFormat::tryParseInt(" -0 "), 0);
}
