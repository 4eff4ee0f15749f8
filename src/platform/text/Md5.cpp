// MD5 (RFC 1321): 64-byte blocks of little-endian words, four rounds of sixteen steps, the
// message padded with 0x80, zeros and its length in bits. Whole blocks are read from the input
// in place; only the padded tail is copied.
#include "platform/text/Md5.hpp"

#include <cstdint>
#include <cstring>
#include <utility> // integer_sequence: the unrolled steps

namespace holdout::platform {
namespace {

using u32 = std::uint32_t;

constexpr u32 rotl(u32 x, int s) {
    return (x << s) | (x >> (32 - s));
}

// The sine table: floor(abs(sin(i + 1)) * 2^32).
constexpr u32 K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The shift of each step, by round.
constexpr int S[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

u32 wordAt(const unsigned char* p) {
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

// One step of round R (0..3), step I (0..63): the round's function, the message word it takes
// and its shift are constants, so the 64 steps unroll into straight-line code (a hashed store
// key or check entry is a block or two, digested at every write).
template <int I> inline void step(u32& a, u32 b, u32 c, u32 d, const u32* m) {
    constexpr int round = I / 16;
    constexpr int g = round == 0   ? I
                      : round == 1 ? (5 * I + 1) % 16
                      : round == 2 ? (3 * I + 5) % 16
                                   : (7 * I) % 16;
    u32 f;
    if constexpr (round == 0)
        f = (b & c) | (~b & d);
    else if constexpr (round == 1)
        f = (d & b) | (~d & c);
    else if constexpr (round == 2)
        f = b ^ c ^ d;
    else
        f = c ^ (b | ~d);
    a = b + rotl(a + f + K[I] + m[g], S[round][I % 4]);
}

// Four steps; the registers rotate by renaming rather than by moves.
template <int I> inline void steps4(u32& a, u32& b, u32& c, u32& d, const u32* m) {
    step<I>(a, b, c, d, m);
    step<I + 1>(d, a, b, c, m);
    step<I + 2>(c, d, a, b, m);
    step<I + 3>(b, c, d, a, m);
}

template <int... Quads>
inline void allSteps(u32& a, u32& b, u32& c, u32& d, const u32* m,
                     std::integer_sequence<int, Quads...>) {
    (steps4<4 * Quads>(a, b, c, d, m), ...);
}

void block(u32 state[4], const unsigned char* data) {
    u32 m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = wordAt(data + 4 * i);
    u32 a = state[0], b = state[1], c = state[2], d = state[3];
    allSteps(a, b, c, d, m, std::make_integer_sequence<int, 16>{});
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

// --- digests

std::string Md5::hexUpper(std::string_view bytes) {
    Hex hex;
    hexUpper(bytes, hex);
    return std::string(hex.data(), hex.size());
}

void Md5::hexUpper(std::string_view bytes, Hex& out) {
    u32 state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t whole = size / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64)
        block(state, data + at);

    // The tail, 0x80, zeros up to 56 bytes of a block, then the length in bits (one or two blocks).
    unsigned char tail[128] = {};
    std::size_t rest = size - whole;
    std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    std::size_t tailSize = rest < 56 ? 64 : 128;
    std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailSize; at += 64)
        block(state, tail + at);

    static constexpr char hexDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        unsigned byte = (state[i / 4] >> (8 * (i % 4))) & 0xFF;
        out[2 * i] = hexDigits[byte >> 4];
        out[2 * i + 1] = hexDigits[byte & 0x0F];
    }
}

} // namespace holdout::platform
