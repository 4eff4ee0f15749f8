// The World's rewarded-video service (World state): the local service, made on first use with
// the project's "rewardedVideo" settings and the World's real time, unless another one has been
// set. The scene's house-clip overlay registers itself as the local service's player.
#pragma once

#include <memory>

#include "platform/services/LocalRewardedVideoService.hpp"

namespace holdout::platform {
class World;
}

namespace holdout {

class AdsChannel {
public:
    platform::RewardedVideoService& service(platform::World& world);
    // The local service, or nullptr when another one is in use.
    platform::LocalRewardedVideoService* local(platform::World& world);
    void setService(std::shared_ptr<platform::RewardedVideoService> service) { service_ = std::move(service); }

private:
    std::shared_ptr<platform::RewardedVideoService> service_;
};

} // namespace holdout
