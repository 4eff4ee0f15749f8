// MD5 digests as 32 upper-case hexadecimal digits, the form the secure store uses for its
// hashed keys and check entries. The algorithm of RFC 1321, written here: a cryptographic
// library would cost every command a few megabytes of memory for these 16 bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace holdout::platform {

class Md5 {
public:
    // The 32 digits of one digest, held without an allocation.
    using Hex = std::array<char, 32>;

    // --- digests of the bytes as given (callers pass UTF-8 text)
    static std::string hexUpper(std::string_view bytes);
    static void hexUpper(std::string_view bytes, Hex& out);
};

} // namespace holdout::platform
