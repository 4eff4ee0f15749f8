// Content-type rules of input fields. Non-ASCII letters are classified with the "C.UTF-8"
// locale's character classes (held for the whole process and never changed, so the program's
// global locale stays untouched); without that locale only ASCII counts as letters.
#include "platform/ui/CharacterValidator.hpp"

#include <locale.h> // newlocale: a private UTF-8 character-class table
#include <wctype.h> // iswalpha_l, towupper_l, towlower_l

namespace holdout::platform {
namespace {

locale_t unicodeClasses() {
    static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return classes;
}

bool isAsciiLetter(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}
bool isDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}
bool isGap(char32_t ch) {
    return ch == U' ' || ch == U'\'';
}

} // namespace

std::optional<char32_t> CharacterValidator::validate(InputField::ContentType type,
                                                     std::u32string_view text, std::size_t pos,
                                                     char32_t ch) {
    switch (type) {
    case InputField::ContentType::Standard:
        return ch;
    case InputField::ContentType::IntegerNumber:
        return number(false, text, pos, ch);
    case InputField::ContentType::DecimalNumber:
        return number(true, text, pos, ch);
    case InputField::ContentType::Alphanumeric:
        if (isAsciiLetter(ch) || isDigit(ch)) return ch;
        return std::nullopt;
    case InputField::ContentType::Name:
        return name(text, pos, ch);
    }
    return std::nullopt;
}

std::optional<char32_t> CharacterValidator::number(bool decimal, std::u32string_view text,
                                                   std::size_t pos, char32_t ch) {
    // Nothing may go in front of a leading minus.
    if (pos == 0 && !text.empty() && text.front() == U'-') return std::nullopt;
    if (isDigit(ch)) return ch;
    if (ch == U'-' && pos == 0) return ch;
    if (ch == U'.' && decimal && text.find(U'.') == std::u32string_view::npos) return ch;
    return std::nullopt;
}

std::optional<char32_t> CharacterValidator::name(std::u32string_view text, std::size_t pos,
                                                 char32_t ch) {
    char32_t before = pos > 0 ? text[pos - 1] : U'\0';
    char32_t after = pos < text.size() ? text[pos] : U'\0';
    if (isLetter(ch)) {
        // A word starts upper case; inside a word letters are lower case, except right after
        // an apostrophe (O'Neil, d'Arc), where the typed case stays.
        if (pos == 0 || before == U' ') return toUpper(ch);
        if (before != U'\'') return toLower(ch);
        return ch;
    }
    // Spaces and one apostrophe separate words: never two in a row, no leading space.
    bool nextToGap = isGap(before) || isGap(after);
    if (ch == U'\'' && text.find(U'\'') == std::u32string_view::npos && !nextToGap) return ch;
    if (ch == U' ' && pos != 0 && !nextToGap) return ch;
    return std::nullopt;
}

// --- Unicode letters -----------------------------------------------------------------------

bool CharacterValidator::isLetter(char32_t ch) {
    if (ch < 0x80) return isAsciiLetter(ch);
    locale_t classes = unicodeClasses();
    return classes && iswalpha_l(static_cast<wint_t>(ch), classes);
}

char32_t CharacterValidator::toUpper(char32_t ch) {
    if (ch < 0x80) return ch >= U'a' && ch <= U'z' ? ch - 32 : ch;
    locale_t classes = unicodeClasses();
    return classes ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(ch), classes)) : ch;
}

char32_t CharacterValidator::toLower(char32_t ch) {
    if (ch < 0x80) return ch >= U'A' && ch <= U'Z' ? ch + 32 : ch;
    locale_t classes = unicodeClasses();
    return classes ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(ch), classes)) : ch;
}

} // namespace holdout::platform
