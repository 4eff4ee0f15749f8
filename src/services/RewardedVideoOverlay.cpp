// Registering as the player, the countdown and the three ways a show ends.
#include "services/RewardedVideoOverlay.hpp"

#include <cmath>

#include "platform/text/NumberFormat.hpp"
#include "platform/world/World.hpp"
#include "services/AdsChannel.hpp"

namespace holdout {

void RewardedVideoOverlay::describe(platform::TypeBuilder<RewardedVideoOverlay>& t) {
    t.field("panel", &RewardedVideoOverlay::panel)
        .field("countdownText", &RewardedVideoOverlay::countdownText)
        .field("clipSeconds", &RewardedVideoOverlay::clipSeconds)
        .field("countdownFormat", &RewardedVideoOverlay::countdownFormat);
    t.op("skip", &RewardedVideoOverlay::skip);
}

void RewardedVideoOverlay::start() {
    if (panel) panel->setActive(false);
    platform::LocalRewardedVideoService* local = world()->state<AdsChannel>().local(*world());
    if (!local) return; // another service shows its own videos
    platform::Handle<RewardedVideoOverlay> self(this);
    // Answers whether the clip began: false when the overlay is gone, in which case done is not
    // moved from, or when begin() refuses.
    local->setPlayer([self](platform::RewardedVideoService::ResultCallback done) {
        RewardedVideoOverlay* me = self.get();
        return me && me->begin(std::move(done));
    });
}

bool RewardedVideoOverlay::begin(platform::RewardedVideoService::ResultCallback done) {
    // One show at a time: done_ stays set from here to the end of the show, and playing() reads
    // it. A refused call leaves the running show's callback in place.
    if (playing() || !isActiveAndEnabled()) return false;
    done_ = std::move(done);
    if (panel) panel->setActive(true);
    running_ = startTask(countdown());
    return true;
}

platform::Task RewardedVideoOverlay::countdown() {
    platform::World* w = world();
    const float startedAt = w->time().realtimeSinceStartup();
    for (;;) {
        const float left = clipSeconds - (w->time().realtimeSinceStartup() - startedAt);
        if (left <= 0) break;
        // Rounds up, so 4.2 seconds left counts as 5 and the last second as 1; 0 is not reached,
        // since the loop ends first.
        if (countdownText) countdownText->setText(platform::NumberFormat::format(std::ceil(left), countdownFormat));
        co_await platform::nextFrame();
    }
    end(platform::RewardedVideoService::Result::finished);
}

void RewardedVideoOverlay::skip() {
    if (!playing()) return;
    // Stopped first, so the countdown cannot go on to report finished after the skip.
    running_.stop();
    end(platform::RewardedVideoService::Result::skipped);
}

void RewardedVideoOverlay::end(platform::RewardedVideoService::Result result) {
    // done_ is emptied before the callback runs, so a callback that starts the next show finds
    // playing() false.
    auto done = std::move(done_);
    done_ = nullptr;
    if (panel) panel->setActive(false);
    if (done) done(result);
}

void RewardedVideoOverlay::onDestroy() {
    if (!playing()) return;
    // playing() was true, so the callback is set and needs no test. The panel is left alone here,
    // unlike in end().
    auto done = std::move(done_);
    done_ = nullptr;
    done(platform::RewardedVideoService::Result::failed);
}

} // namespace holdout
