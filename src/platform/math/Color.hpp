// RGBA colour with float channels 0..1, as designers write it ("#RRGGBB[AA]" or [r, g, b, a]).
#pragma once

namespace holdout::platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace holdout::platform
