// The per-character rules of InputField content types: whether a typed code point may go in at
// a position of the current text, and in which case (names capitalise each word). Letters and
// their case follow Unicode through the C library's UTF-8 character classes.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/InputField.hpp"

namespace holdout::platform {

class CharacterValidator {
public:
    // The code point to insert at `pos` of `text`, or nothing when `type` rejects `ch` there.
    static std::optional<char32_t> validate(InputField::ContentType type, std::u32string_view text,
                                            std::size_t pos, char32_t ch);

    // --- Unicode letters
    static bool isLetter(char32_t ch);
    static char32_t toUpper(char32_t ch);
    static char32_t toLower(char32_t ch);

private:
    static std::optional<char32_t> number(bool decimal, std::u32string_view text, std::size_t pos,
                                          char32_t ch);
    static std::optional<char32_t> name(std::u32string_view text, std::size_t pos, char32_t ch);
};

} // namespace holdout::platform
