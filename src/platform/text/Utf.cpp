// Utf implementation over utfcpp: invalid UTF-8 is repaired with utfcpp's replace_invalid
// before the unchecked conversion; UTF-16 is walked here so lone surrogates can be replaced
// instead of rejected.
#include "platform/text/Utf.hpp"

#include <cstdint>
#include <iterator>

#include <utf8cpp/utf8.h> // UTF-8 validation, repair and encoding

namespace holdout::platform {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

// --- conversion

std::u16string Utf::toUtf16(std::string_view utf8) {
    // Saved records are mostly ASCII: widen those directly, a unit per byte.
    std::size_t ascii = 0;
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    if (ascii == utf8.size()) return std::u16string(utf8.begin(), utf8.end());
    std::u16string out;
    out.reserve(utf8.size());
    if (utf8::is_valid(utf8.begin(), utf8.end())) {
        utf8::unchecked::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(out));
        return out;
    }
    std::string repaired;
    repaired.reserve(utf8.size() + 8);
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired),
                          replacementCharacter);
    utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(out));
    return out;
}

std::string Utf::toUtf8(std::u16string_view utf16) {
    std::string out;
    appendUtf8(utf16, out);
    return out;
}

void Utf::appendUtf8(std::u16string_view utf16, std::string& out) {
    std::size_t ascii = 0;
    while (ascii < utf16.size() && utf16[ascii] < 0x80) ++ascii;
    if (ascii == utf16.size()) {
        out.append(utf16.begin(), utf16.end()); // each unit is one byte
        return;
    }
    // A unit never takes more than three bytes: the text is written in place, then cut to size.
    const std::size_t start = out.size();
    out.resize(start + ascii + (utf16.size() - ascii) * 3);
    char* sink = out.data() + start;
    for (std::size_t i = 0; i < ascii; ++i) *sink++ = static_cast<char>(utf16[i]);
    for (std::size_t i = ascii; i < utf16.size(); ++i) {
        char16_t unit = utf16[i];
        char32_t codePoint = unit;
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                        (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            codePoint = replacementCharacter;
        }
        sink = utf8::unchecked::append(static_cast<std::uint32_t>(codePoint), sink);
    }
    out.resize(static_cast<std::size_t>(sink - out.data()));
}

std::u32string Utf::toUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    if (utf8::is_valid(utf8.begin(), utf8.end())) {
        utf8::unchecked::utf8to32(utf8.begin(), utf8.end(), std::back_inserter(out));
        return out;
    }
    std::string repaired;
    repaired.reserve(utf8.size() + 8);
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired),
                          replacementCharacter);
    utf8::unchecked::utf8to32(repaired.begin(), repaired.end(), std::back_inserter(out));
    return out;
}

// --- queries

bool Utf::isValidUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

} // namespace holdout::platform
