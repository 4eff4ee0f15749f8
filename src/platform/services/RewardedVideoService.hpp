// A rewarded-video advertising service as the game sees it: whether a video is ready for a
// placement (an empty placement is the service's default one), and showing it with a callback
// that receives how it ended. The game ships a local service (LocalRewardedVideoService) that
// plays a house clip and never touches the network; a real ad network would be another
// implementation of these two calls, set on the World's AdsChannel before the first scene.
#pragma once

#include <functional>
#include <string_view>

namespace holdout::platform {

class RewardedVideoService {
public:
    enum class Result { failed, skipped, finished };
    using ResultCallback = std::function<void(Result)>;

    virtual ~RewardedVideoService() = default;
    virtual bool isReady(std::string_view placement) = 0;
    // Shows a video; `done` is called once, on the main thread, when it has ended (at once with
    // `failed` when nothing can be shown).
    virtual void show(std::string_view placement, ResultCallback done) = 0;
};

} // namespace holdout::platform
