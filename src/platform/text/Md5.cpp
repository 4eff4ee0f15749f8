// Md5 implementation: one EVP digest context per call, released by its owner.
#include "platform/text/Md5.hpp"

#include <memory>

#include <openssl/evp.h> // EVP_MD_CTX, EVP_md5

namespace holdout::platform {
namespace {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

} // namespace

// --- digests

std::string Md5::hexUpper(std::string_view bytes) {
    Context context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return {};
    }
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hexDigits[digest[i] >> 4];
        out += hexDigits[digest[i] & 0x0F];
    }
    return out;
}

} // namespace holdout::platform
