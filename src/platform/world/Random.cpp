// xorshift128+ seeded through splitmix64; ranges derived without modulo bias where it matters.
#include "platform/world/Random.hpp"

namespace holdout::platform {
namespace {
// Turns one 64-bit seed into a repeatable stream of numbers: setSeed expands it into two state
// words, nextU32 advances them, and float and integer ranges are scaled from a single draw. Each
// draw moves the shared state, so an added or dropped draw changes all results after it.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    state_[0] = splitmix(x);
    state_[1] = splitmix(x);
    // Shifts and xors of an all-zero state would yield zero forever.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

std::uint32_t Random::nextU32() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // The upper half of the product is the result: span 6 and draw 0x80000000 give 3.
    std::uint64_t draw = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

} // namespace holdout::platform
