// UTF-8 <-> UTF-16 conversion for the places where 16-bit code units matter (the secure
// store scrambles code units), and UTF-8 into code points (text measured glyph by glyph).
// Builds on utfcpp. Malformed input never throws: each bad
// sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace holdout::platform {

class Utf {
public:
    // --- conversion
    // Each invalid UTF-8 sequence (stray or truncated bytes, overlong or surrogate forms)
    // becomes one U+FFFD.
    static std::u16string toUtf16(std::string_view utf8);
    // Each unpaired surrogate code unit becomes U+FFFD.
    static std::string toUtf8(std::u16string_view utf16);
    // The same text appended to `out`, so a caller can reuse one buffer for many conversions.
    static void appendUtf8(std::u16string_view utf16, std::string& out);
    // The code points of `utf8`, an invalid sequence as one U+FFFD.
    static std::u32string toUtf32(std::string_view utf8);

    // --- queries
    static bool isValidUtf8(std::string_view text);
};

} // namespace holdout::platform
