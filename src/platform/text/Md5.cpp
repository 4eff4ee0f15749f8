// Md5 implementation: the digest is fetched once and one EVP context is kept per thread and
// reset for each digest, since fetching and allocating per call cost more than the digest.
#include "platform/text/Md5.hpp"

#include <memory>

#include <openssl/evp.h> // EVP_MD_CTX, EVP_md5

namespace holdout::platform {
namespace {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

struct DigestDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

// The fetched MD5 implementation (nullptr where the provider refuses it), shared by threads.
const EVP_MD* md5() {
    static const std::unique_ptr<EVP_MD, DigestDeleter> fetched(EVP_MD_fetch(nullptr, "MD5", nullptr));
    return fetched.get();
}

} // namespace

// --- digests

std::string Md5::hexUpper(std::string_view bytes) {
    Hex hex;
    if (!hexUpper(bytes, hex)) return {};
    return std::string(hex.data(), hex.size());
}

bool Md5::hexUpper(std::string_view bytes, Hex& out) {
    thread_local Context context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || !md5() || EVP_DigestInit_ex(context.get(), md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1 || length * 2 != out.size()) {
        return false;
    }
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    for (unsigned int i = 0; i < length; ++i) {
        out[2 * i] = hexDigits[digest[i] >> 4];
        out[2 * i + 1] = hexDigits[digest[i] & 0x0F];
    }
    return true;
}

} // namespace holdout::platform
