// Game time (scaled by timeScale) and real time of one World, with the frame times of both.
// The frame loop advances it; the headless front end feeds a fixed frame time, the window its
// measured time.
#pragma once

#include <cstdint>

namespace holdout::platform {

class Time {
public:
    // --- queries
    float time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float realtimeSinceStartup() const { return realTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    std::int64_t frameCount() const { return frameCount_; }

    // --- control
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Game seconds per real second before the time scale (1 in play). Simulations fast-forward:
    // their frames are short in real time and long in game time.
    void setPace(float gameSecondsPerRealSecond) { pace_ = gameSecondsPerRealSecond < 0 ? 0 : gameSecondsPerRealSecond; }
    float pace() const { return pace_; }
    // Starts a new frame that lasted `realDelta` seconds of real time.
    void advance(float realDelta);

private:
    float time_ = 0, deltaTime_ = 0, realTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1, pace_ = 1;
    std::int64_t frameCount_ = 0;
};

} // namespace holdout::platform
