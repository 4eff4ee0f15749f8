// Utf: code units of valid text, one U+FFFD per malformed sequence in either direction, and
// the round trip the secure store relies on.
#include "platform/text/Utf.hpp"

#include <gtest/gtest.h>

#include <string>

using holdout::platform::Utf;

namespace {

struct Utf8Case {
    std::string utf8;
    std::u16string utf16;
};

struct Utf16Case {
    std::u16string utf16;
    std::string utf8;
};

} // namespace

TEST(Utf, ConvertsValidTextBothWays) {
    const Utf8Case cases[] = {
        {"", u""},
        {"Ab 9", u"Ab 9"},
        {"\xC3\xA9", {0x00E9}},                 // é
        {"\xE2\x82\xAC", {0x20AC}},             // €
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}}, // U+1F600, a surrogate pair
        {"\xEF\xBF\xBF", {0xFFFF}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},               // U+10FFFF
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)}, // embedded NUL kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf::toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf::toUtf8(c.utf16), c.utf8) << c.utf8;
        EXPECT_TRUE(Utf::isValidUtf8(c.utf8)) << c.utf8;
    }
}

TEST(Utf, InvalidUtf8BecomesReplacementCharacters) {
    const Utf8Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},           // byte that never occurs
        {"\x80", u"\uFFFD"},     // stray continuation byte
        {"\xE2\x82", u"\uFFFD"}, // truncated at the end
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},                    // truncated before an ASCII letter
        {"\xC0\xAF", u"\uFFFD"},         // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD"},     // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
        {"\xFF\xFE", u"\uFFFD\uFFFD"},
        {"ok\xC3", u"ok\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf::toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_FALSE(Utf::isValidUtf8(c.utf8)) << c.utf8;
    }
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    const Utf16Case cases[] = {
        {{0xD800}, fffd},                // lone high at the end
        {{0xD800, u'a'}, fffd + "a"},    // high followed by a non-surrogate
        {{0xDC00, u'a'}, fffd + "a"},    // lone low
        {{0xDE00, 0xD83D}, fffd + fffd}, // pair in the wrong order
        {{0xD83D, 0xD83D, 0xDE00}, fffd + "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf::toUtf8(c.utf16), c.utf8);
}

TEST(Utf, EveryNonSurrogateCodeUnitRoundTrips) {
    std::u16string all;
    for (char32_t unit = 1; unit <= 0xFFFF; ++unit) {
        if (unit < 0xD800 || unit > 0xDFFF) all.push_back(static_cast<char16_t>(unit));
    }
    std::string utf8 = Utf::toUtf8(all);
    EXPECT_TRUE(Utf::isValidUtf8(utf8));
    EXPECT_EQ(Utf::toUtf16(utf8), all);
}
