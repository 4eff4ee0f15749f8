// Frame time bookkeeping.
#include "platform/world/Time.hpp"

namespace holdout::platform {

// Clamps a negative frame to zero, so neither clock runs backwards; pace and time scale touch game
// time only.
void Time::advance(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * pace_ * timeScale_;
    realTime_ += realDelta;
    time_ += deltaTime_;
    ++frameCount_;
}

} // namespace holdout::platform
