// Registration of the services' and media's component types.
#include "scene/ServiceTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "services/AnalyticsReport.hpp"
#include "services/AudioVolume.hpp"
#include "services/GameServiceOverlay.hpp"
#include "services/Mobile_Leaderboard.hpp"
#include "services/PlayAdMob.hpp"
#include "services/PlayRewardedAd.hpp"
#include "services/RewardedVideoOverlay.hpp"
#include "services/MusicPlayer.hpp"
#include "services/SavedSwitchToggle.hpp"
#include "services/UniToggle.hpp"
#include "services/VideoPlayerEvents.hpp"
#include "services/getValuesForAnalytics.hpp"
#include "services/saveSlider.hpp"
#include "services/sliderToVolume.hpp"

namespace holdout {

// Adds the service and media components to the given registry, each class paired with a string
// that repeats its name letter by letter, lower-case initials included. The order of the calls is
// the order of the registry's list, so moving a line changes that list.
void ServiceTypes::registerIn(platform::TypeRegistry& r) {
    r.add<Mobile_Leaderboard>("Mobile_Leaderboard");
    r.add<GameServiceOverlay>("GameServiceOverlay");
    r.add<MusicPlayer>("MusicPlayer");
    r.add<AudioVolume>("AudioVolume");
    r.add<sliderToVolume>("sliderToVolume");
    r.add<saveSlider>("saveSlider");
    r.add<UniToggle>("UniToggle");
    r.add<SavedSwitchToggle>("SavedSwitchToggle");
    r.add<getValuesForAnalytics>("getValuesForAnalytics");
    // Its values handle takes a component of whatever type, so it depends on getValuesForAnalytics
    // only when a designer binds one there.
    r.add<AnalyticsReport>("AnalyticsReport");
    r.add<PlayRewardedAd>("PlayRewardedAd");
    r.add<PlayAdMob>("PlayAdMob");
    r.add<RewardedVideoOverlay>("RewardedVideoOverlay");
    r.add<VideoPlayerEvents>("VideoPlayerEvents");
}

} // namespace holdout
