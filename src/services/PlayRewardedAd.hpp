// The bridge to the rewarded-video service: the service is asked once a second whether a video
// is ready, each change of availability is told once through event lists and a value change,
// the watch button is usable only while a video is ready, and showing maps the outcome (only a
// video watched to the end invokes `onAdSuccess`). The player's on/off switch is the bool
// "adsEnabled" in the scrambled store.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/services/RewardedVideoService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class PlayRewardedAd final : public platform::Component {
public:
    std::string placement = "rewardedVideo";
    platform::EventList onAdAvailable;
    platform::EventList onAdNotAvailable;
    platform::EventList onAdSuccess;
    platform::EventList onAdFail;
    EventScript::resultModifier valueIfAvailable;
    EventScript::resultModifier valueIfNotAvailable;
    platform::Handle<platform::Button> watchAdButton;
    bool rewardedAd = true;
    std::string enabledKey = "adsEnabled";
    bool adsSaveEnabled = true;
    bool advertisementAvailable = false;
    bool advertisementTested = false;

    static void describe(platform::TypeBuilder<PlayRewardedAd>& t);

    void start() override;

    // --- bindable operations
    void showAd();
    void SetEnableAndSave(bool enable);

    bool GetSavedEnable();
    void showRewardedAd();
    void showDefaultAd();
    void HandleShowResult(platform::RewardedVideoService::Result result);

private:
    platform::Task testForAdvertisement();
    void poll();
    void show(std::string_view which);
    void setButton(bool usable);
};

} // namespace holdout
