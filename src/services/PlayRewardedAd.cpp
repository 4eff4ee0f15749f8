// The availability poll on real time, the shows and their outcomes, the stored switch.
#include "services/PlayRewardedAd.hpp"

#include "platform/world/World.hpp"
#include "services/AdsChannel.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void PlayRewardedAd::describe(platform::TypeBuilder<PlayRewardedAd>& t) {
    t.field("placement", &PlayRewardedAd::placement)
        .field("onAdAvailable", &PlayRewardedAd::onAdAvailable)
        .field("onAdNotAvailable", &PlayRewardedAd::onAdNotAvailable)
        .field("onAdSuccess", &PlayRewardedAd::onAdSuccess)
        .field("onAdFail", &PlayRewardedAd::onAdFail)
        .field("valueIfAvailable", &PlayRewardedAd::valueIfAvailable)
        .field("valueIfNotAvailable", &PlayRewardedAd::valueIfNotAvailable)
        .field("watchAdButton", &PlayRewardedAd::watchAdButton)
        .field("rewardedAd", &PlayRewardedAd::rewardedAd)
        .field("enabledKey", &PlayRewardedAd::enabledKey)
        .field("adsSaveEnabled", &PlayRewardedAd::adsSaveEnabled)
        .field("advertisementAvailable", &PlayRewardedAd::advertisementAvailable)
        .field("advertisementTested", &PlayRewardedAd::advertisementTested);
    t.op("showAd", &PlayRewardedAd::showAd).op("SetEnableAndSave", &PlayRewardedAd::SetEnableAndSave);
}

// The button is unusable until a poll finds a video. The task is started before the switch is
// loaded, but it waits a frame and half a second before its first poll, which therefore sees the
// stored value.
void PlayRewardedAd::start() {
    setButton(false);
    startTask(testForAdvertisement());
    adsSaveEnabled = GetSavedEnable();
}

bool PlayRewardedAd::GetSavedEnable() {
    if (SecurePlayerPrefs::HasKey(enabledKey)) return SecurePlayerPrefs::GetBool(enabledKey);
    SetEnableAndSave(true);
    return true;
}

void PlayRewardedAd::SetEnableAndSave(bool enable) {
    adsSaveEnabled = enable;
    SecurePlayerPrefs::SetBool(enabledKey, enable);
}

void PlayRewardedAd::setButton(bool usable) {
    if (watchAdButton) watchAdButton->setInteractable(usable);
}

platform::Task PlayRewardedAd::testForAdvertisement() {
    co_await platform::nextFrame();
    // Told once before the first poll and whatever the switch says, so listeners begin in the
    // not-available state; no value change goes with it.
    onAdNotAvailable.invoke();
    co_await platform::realSeconds(0.5f);
    for (;;) {
        poll();
        co_await platform::realSeconds(1.0f);
    }
}

void PlayRewardedAd::poll() {
    if (!adsSaveEnabled) return;
    platform::RewardedVideoService& service = world()->state<AdsChannel>().service(*world());
    const bool ready = rewardedAd ? service.isReady("rewardedVideo") : service.isReady("");
    if (ready) {
        setButton(true);
        // The button is set on each ready poll, but the listeners are told only on the change. The
        // flag is set first, so a listener reads the new state.
        if (!advertisementAvailable) {
            advertisementAvailable = true;
            onAdAvailable.invoke();
            EventScript::executeValueChange(valueIfAvailable);
        }
    } else {
        setButton(false);
        // advertisementTested lets the first not-ready poll report although advertisementAvailable
        // is already false. Polls of not ready, not ready, ready, not ready give: not available,
        // nothing, available, not available.
        if (advertisementAvailable || !advertisementTested) {
            advertisementAvailable = false;
            advertisementTested = true;
            onAdNotAvailable.invoke();
            EventScript::executeValueChange(valueIfNotAvailable);
        }
    }
}

void PlayRewardedAd::showAd() {
    if (rewardedAd) showRewardedAd();
    else showDefaultAd();
}

void PlayRewardedAd::showRewardedAd() { show("rewardedVideo"); }

void PlayRewardedAd::showDefaultAd() { show(""); }

void PlayRewardedAd::show(std::string_view which) {
    platform::RewardedVideoService& service = world()->state<AdsChannel>().service(*world());
    // Readiness is asked again, as the last poll may be a second old; a video that is gone by now
    // ends in onAdFail without a show.
    if (!service.isReady(which)) {
        onAdFail.invoke();
        return;
    }
    // The outcome may come after this component has gone (a scene reload while the clip plays).
    platform::Handle<PlayRewardedAd> self(this);
    service.show(which, [self](platform::RewardedVideoService::Result result) {
        // With the component gone the result is dropped and no list is invoked.
        if (PlayRewardedAd* me = self.get()) me->HandleShowResult(result);
    });
}

// Results other than finished, so skipped and failed alike, go to onAdFail.
void PlayRewardedAd::HandleShowResult(platform::RewardedVideoService::Result result) {
    if (result == platform::RewardedVideoService::Result::finished) onAdSuccess.invoke();
    else onAdFail.invoke();
}

} // namespace holdout
