// The seedable random source of one World. Float ranges include both ends; integer ranges
// exclude the maximum. The generator and the mapping to ranges are our own, so a seed gives
// the same sequence on every platform and compiler.
#pragma once

#include <cstdint>

namespace holdout::platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // --- draws
    std::uint32_t nextU32();
    // Uniform float in [0, 1], both ends possible.
    float value();
    // Uniform float in [min, max], both ends possible (order of the bounds does not matter).
    float range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_[2] = {0, 0};
};

} // namespace holdout::platform
