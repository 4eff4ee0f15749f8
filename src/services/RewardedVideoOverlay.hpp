// The house clip of the local rewarded-video service: an overlay panel that counts down the
// clip's seconds of real time with a skip button. It offers itself as the local service's player
// when it starts; a show activates the panel, and its end (finished), the skip (skipped) or the
// overlay going away mid-show (failed) tells the service.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/services/RewardedVideoService.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class RewardedVideoOverlay final : public platform::Component {
public:
    platform::Handle<platform::GameObject> panel; // shown while the clip plays
    platform::Handle<platform::Text> countdownText;
    float clipSeconds = 5;
    std::string countdownFormat = "0";

    static void describe(platform::TypeBuilder<RewardedVideoOverlay>& t);

    void start() override;
    void onDestroy() override;

    // --- bindable operations
    void skip();

    bool playing() const { return static_cast<bool>(done_); }

private:
    bool begin(platform::RewardedVideoService::ResultCallback done);
    void end(platform::RewardedVideoService::Result result);
    platform::Task countdown();
    platform::RewardedVideoService::ResultCallback done_;
    platform::TaskHandle running_;
};

} // namespace holdout
