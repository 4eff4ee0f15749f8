// MD5 digests as 32 upper-case hexadecimal digits, the form the secure store uses for its
// hashed keys and check entries. Builds on OpenSSL's EVP digest interface.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace holdout::platform {

class Md5 {
public:
    // The 32 digits of one digest, held without an allocation.
    using Hex = std::array<char, 32>;

    // --- digests
    // The digest of the bytes as given (callers pass UTF-8 text). "" only if OpenSSL refuses
    // MD5, which a FIPS-restricted configuration may do.
    static std::string hexUpper(std::string_view bytes);
    // The same digits written into `out`; false (and `out` untouched) where MD5 is refused.
    static bool hexUpper(std::string_view bytes, Hex& out);
};

} // namespace holdout::platform
