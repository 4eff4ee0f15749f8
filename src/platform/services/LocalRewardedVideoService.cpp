// The readiness cycle and the hand-over of a show to the scene's player.
#include "platform/services/LocalRewardedVideoService.hpp"

#include <cmath>

namespace holdout::platform {

bool LocalRewardedVideoService::isReady(std::string_view) {
    if (showing_) return false;
    // A cycle: not ready for `readyAfter`, then ready for `readyFor`; a video that expires
    // unseen is followed by the cooldown before the next one is ready.
    const double end = schedule_.readyAfter + schedule_.readyFor;
    const double step = schedule_.readyFor + schedule_.cooldown;
    double t = clock_() - cycleStart_;
    if (t >= end && step > 0) {
        const double cycles = std::floor((t - end) / step) + 1;
        cycleStart_ += cycles * step;
        t = clock_() - cycleStart_;
    }
    return t >= schedule_.readyAfter && t < end;
}

void LocalRewardedVideoService::show(std::string_view placement, ResultCallback done) {
    if (!done) done = [](Result) {};
    if (!isReady(placement)) return done(Result::failed);
    // Shown: the next video comes after the cooldown, whatever the outcome.
    cycleStart_ = clock_() + schedule_.cooldown - schedule_.readyAfter;
    if (forced_) return done(*forced_);
    if (!player_) return done(Result::failed);
    showing_ = true;
    auto finish = [this, done](Result r) {
        showing_ = false;
        done(r);
    };
    if (!player_(finish)) finish(Result::failed);
}

} // namespace holdout::platform
