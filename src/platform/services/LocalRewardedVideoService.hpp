// The local rewarded-video service: a video is ready on a schedule of real time (ready from
// `readyAfter` seconds for `readyFor` seconds, then `cooldown` seconds not ready, again and
// again; a video shown starts the cooldown), and showing hands the video to a player that the
// scene provides (the house clip overlay); without one the show fails. A forced outcome
// (settings, for tests) ends every show that way at once. Nothing leaves the machine.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/RewardedVideoService.hpp"

namespace holdout::platform {

class LocalRewardedVideoService final : public RewardedVideoService {
public:
    struct Schedule {
        double readyAfter = 3;  // seconds from the start until the first video is ready
        double readyFor = 600;  // seconds a video stays ready
        double cooldown = 20;   // seconds without a video after one was shown or expired
    };
    // Plays the video of a show and calls `done` with how it ended; false when it cannot play.
    using Player = std::function<bool(ResultCallback done)>;

    LocalRewardedVideoService(std::function<double()> clock, Schedule schedule)
        : clock_(std::move(clock)), schedule_(schedule), cycleStart_(clock_()) {}

    bool isReady(std::string_view placement) override;
    void show(std::string_view placement, ResultCallback done) override;

    void setPlayer(Player player) { player_ = std::move(player); }
    void setForcedResult(std::optional<Result> result) { forced_ = result; }
    bool showing() const { return showing_; }

private:
    std::function<double()> clock_;
    Schedule schedule_;
    double cycleStart_;
    Player player_;
    std::optional<Result> forced_;
    bool showing_ = false;
};

} // namespace holdout::platform
