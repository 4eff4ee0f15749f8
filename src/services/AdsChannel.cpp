// Making the local service from the project's settings.
#include "services/AdsChannel.hpp"

#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"

namespace holdout {

// Hands out the World's rewarded-video service, building the local one from the project settings
// when none is held. Settings are read only during that build, so later changes to them do not
// reach a service already made.
platform::RewardedVideoService& AdsChannel::service(platform::World& world) {
    if (!service_) {
        const platform::Project::RewardedVideo& settings = world.project().rewardedVideo;
        platform::LocalRewardedVideoService::Schedule schedule{settings.readyAfter, settings.readyFor, settings.cooldown};
        // The clock keeps a reference to the World, so the World must outlive this service.
        auto local = std::make_shared<platform::LocalRewardedVideoService>(
            [&world] { return static_cast<double>(world.time().realtimeSinceStartup()); }, schedule);
        using Result = platform::RewardedVideoService::Result;
        const std::string& forced = settings.forcedResult;
        // An empty setting forces nothing and logs nothing; an unknown word only adds a warning.
        if (forced == "finished") local->setForcedResult(Result::finished);
        else if (forced == "skipped") local->setForcedResult(Result::skipped);
        else if (forced == "failed") local->setForcedResult(Result::failed);
        else if (!forced.empty())
            log::warning("project.json: rewardedVideo.forcedResult '" + forced +
                         "' is not one of finished, skipped, failed; videos play");
        service_ = std::move(local);
    }
    return *service_;
}

// Asking for the local service also creates it if none is held yet.
platform::LocalRewardedVideoService* AdsChannel::local(platform::World& world) {
    return dynamic_cast<platform::LocalRewardedVideoService*>(&service(world));
}

} // namespace holdout
