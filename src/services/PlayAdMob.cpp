// The inactive ad-network bridge: field declarations, the stored switch, the debug list and the
// handlers that print and forward.
#include "services/PlayAdMob.hpp"

#include "platform/data/FieldCodec.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Pairs a text name with a member pointer, as the functions below do for their own structs.
// Renaming a member leaves the described name as it was until the string is changed too.
void PlayAdMob::mDescribedEvent::describe(platform::Fields<mDescribedEvent>& f) {
    f.field("mEvent", &mDescribedEvent::mEvent);
}

// One description serves the errorEvents member of the banner, interstitial and rewarded video
// groups, so a name added here appears in all three.
void PlayAdMob::C_Error_Events::describe(platform::Fields<C_Error_Events>& f) {
    f.field("OnAdFailesToLoad", &C_Error_Events::OnAdFailesToLoad)
        .field("OnINTERNAL_ERROR", &C_Error_Events::OnINTERNAL_ERROR)
        .field("OnINVALID_REQUEST", &C_Error_Events::OnINVALID_REQUEST)
        .field("OnNETWORK_ERROR", &C_Error_Events::OnNETWORK_ERROR)
        .field("OnNO_FILL", &C_Error_Events::OnNO_FILL);
}

void PlayAdMob::C_TestConfiguration::describe(platform::Fields<C_TestConfiguration>& f) {
    f.field("debugOutput", &C_TestConfiguration::debugOutput)
        .field("testDevicesEnabled", &C_TestConfiguration::testDevicesEnabled)
        .field("testDevices", &C_TestConfiguration::testDevices);
}

void PlayAdMob::C_Birthday::describe(platform::Fields<C_Birthday>& f) {
    f.field("enable", &C_Birthday::enable)
        .field("day", &C_Birthday::day)
        .field("month", &C_Birthday::month)
        .field("year", &C_Birthday::year);
}

void PlayAdMob::C_EN_YES_NO::describe(platform::Fields<C_EN_YES_NO>& f) {
    f.field("enable", &C_EN_YES_NO::enable)
        .field("yesNo", &C_EN_YES_NO::yesNo);
}

void PlayAdMob::C_max_ad_content_rating::describe(platform::Fields<C_max_ad_content_rating>& f) {
    f.field("enable", &C_max_ad_content_rating::enable)
        .field("max_ad_content_rating", &C_max_ad_content_rating::max_ad_content_rating);
}

// genderConfig is registered although its type describes no fields. The two tags share C_EN_YES_NO
// and its description, so the names given here are what tells them apart.
void PlayAdMob::C_TargetAudience::describe(platform::Fields<C_TargetAudience>& f) {
    f.field("genderConfig", &C_TargetAudience::genderConfig)
        .field("birthday", &C_TargetAudience::birthday)
        .field("TagForChildDirectedTreatment", &C_TargetAudience::TagForChildDirectedTreatment)
        .field("tag_for_under_age_of_consent", &C_TargetAudience::tag_for_under_age_of_consent)
        .field("max_ad_content_rating", &C_TargetAudience::max_ad_content_rating);
}

void PlayAdMob::C_IDS::describe(platform::Fields<C_IDS>& f) {
    f.field("appID_ANDROID", &C_IDS::appID_ANDROID)
        .field("banner_adUnitID_ANDROID", &C_IDS::banner_adUnitID_ANDROID)
        .field("Interstitial_adUnitID_ANDROID", &C_IDS::Interstitial_adUnitID_ANDROID)
        .field("RewardBasedVideo_adUnitID_ANDROID", &C_IDS::RewardBasedVideo_adUnitID_ANDROID)
        .field("appID_IPHONE", &C_IDS::appID_IPHONE)
        .field("banner_adUnitID_IPHONE", &C_IDS::banner_adUnitID_IPHONE)
        .field("Interstitial_adUnitID_IPHONE", &C_IDS::Interstitial_adUnitID_IPHONE)
        .field("RewardBasedVideo_adUnitID_IPHONE", &C_IDS::RewardBasedVideo_adUnitID_IPHONE);
}

void PlayAdMob::C_GeneralEvents::describe(platform::Fields<C_GeneralEvents>& f) {
    f.field("OnInitialization", &C_GeneralEvents::OnInitialization)
        .field("OnError", &C_GeneralEvents::OnError);
}

void PlayAdMob::C_BannerConfig::describe(platform::Fields<C_BannerConfig>& f) {
    f.field("requestAtStart", &C_BannerConfig::requestAtStart)
        .field("retryOnLoadFail", &C_BannerConfig::retryOnLoadFail);
}

void PlayAdMob::C_Events_Banner::describe(platform::Fields<C_Events_Banner>& f) {
    f.field("OnAdLoaded", &C_Events_Banner::OnAdLoaded)
        .field("OnAdOpened", &C_Events_Banner::OnAdOpened)
        .field("OnAdLeftApplication", &C_Events_Banner::OnAdLeftApplication)
        .field("OnAdClosed", &C_Events_Banner::OnAdClosed)
        .field("errorEvents", &C_Events_Banner::errorEvents);
}

void PlayAdMob::C_InterstitialConfig::describe(platform::Fields<C_InterstitialConfig>& f) {
    f.field("requestAtStart", &C_InterstitialConfig::requestAtStart)
        .field("retryOnLoadFail", &C_InterstitialConfig::retryOnLoadFail);
}

void PlayAdMob::C_Events_Interstitial::describe(platform::Fields<C_Events_Interstitial>& f) {
    f.field("OnInterstitialLoaded", &C_Events_Interstitial::OnInterstitialLoaded)
        .field("OnInterstitialOpened", &C_Events_Interstitial::OnInterstitialOpened)
        .field("OnInterstitialLeftApplication", &C_Events_Interstitial::OnInterstitialLeftApplication)
        .field("OnInterstitialClosed", &C_Events_Interstitial::OnInterstitialClosed)
        .field("errorEvents", &C_Events_Interstitial::errorEvents);
}

void PlayAdMob::C_RewardBasedVideoConfig::describe(platform::Fields<C_RewardBasedVideoConfig>& f) {
    f.field("requestAtStart", &C_RewardBasedVideoConfig::requestAtStart)
        .field("retryOnLoadFail", &C_RewardBasedVideoConfig::retryOnLoadFail)
        .field("loadNextAfterClosed", &C_RewardBasedVideoConfig::loadNextAfterClosed);
}

void PlayAdMob::C_Events_RewardBasedVideo::describe(platform::Fields<C_Events_RewardBasedVideo>& f) {
    f.field("HandleRewardBasedVideoLoaded", &C_Events_RewardBasedVideo::HandleRewardBasedVideoLoaded)
        .field("OnRewardBasedVideoOpened", &C_Events_RewardBasedVideo::OnRewardBasedVideoOpened)
        .field("OnRewardBasedVideoStarted", &C_Events_RewardBasedVideo::OnRewardBasedVideoStarted)
        .field("OnRewardBasedVideoClosed", &C_Events_RewardBasedVideo::OnRewardBasedVideoClosed)
        .field("OnRewardBasedVideoRewarded", &C_Events_RewardBasedVideo::OnRewardBasedVideoRewarded)
        .field("OnRewardBasedVideoLeftApplication", &C_Events_RewardBasedVideo::OnRewardBasedVideoLeftApplication)
        .field("errorEvents", &C_Events_RewardBasedVideo::errorEvents);
}

// adsSaveEnabled is described as a field, but awake() replaces whatever it held with the stored
// switch. enabledKey has to hold its final value before then, since it selects the entry that is
// read.
void PlayAdMob::describe(platform::TypeBuilder<PlayAdMob>& t) {
    t.field("adsSaveEnabled", &PlayAdMob::adsSaveEnabled)
        .field("outputMessages", &PlayAdMob::outputMessages)
        .field("notEnabledMessage", &PlayAdMob::notEnabledMessage)
        .field("testConfiguration", &PlayAdMob::testConfiguration)
        .field("targetAudience", &PlayAdMob::targetAudience)
        .field("keyWords", &PlayAdMob::keyWords)
        .field("ids", &PlayAdMob::ids)
        .field("generalEvents", &PlayAdMob::generalEvents)
        .field("bannerConfiguration", &PlayAdMob::bannerConfiguration)
        .field("eventsBanner", &PlayAdMob::eventsBanner)
        .field("interstitialConfiguration", &PlayAdMob::interstitialConfiguration)
        .field("eventsInterstitial", &PlayAdMob::eventsInterstitial)
        .field("rewardBasedVideoConfiguration", &PlayAdMob::rewardBasedVideoConfiguration)
        .field("eventsRewardBasedVideo", &PlayAdMob::eventsRewardBasedVideo)
        .field("enabledKey", &PlayAdMob::enabledKey);
    // SetBirthday takes four arguments, more than a designer binding passes: code calls it.
    t.op("SetEnableAndSave", &PlayAdMob::SetEnableAndSave)
        .op("mPrint", &PlayAdMob::mPrint)
        .op("RequestBanner", &PlayAdMob::RequestBanner)
        .op("RequestInterstitial", &PlayAdMob::RequestInterstitial)
        .op("RequestRewardBasedVideo", &PlayAdMob::RequestRewardBasedVideo)
        .op("ShowInterstitial", &PlayAdMob::ShowInterstitial)
        .op("DestroyInterstitial", &PlayAdMob::DestroyInterstitial)
        .op("ShowRewardBasedVideo", &PlayAdMob::ShowRewardBasedVideo);
}

void PlayAdMob::awake() { adsSaveEnabled = GetSavedEnable(); }

// Returns the stored switch and creates it as on when the key is absent, so a read can also write.
// With no current world the store reports no key and drops the write, and the answer is still
// true.
bool PlayAdMob::GetSavedEnable() {
    // GetBool takes no default, so presence is tested first. An entry that exists, off included,
    // is returned and not overwritten here.
    if (SecurePlayerPrefs::HasKey(enabledKey)) return SecurePlayerPrefs::GetBool(enabledKey);
    SetEnableAndSave(true);
    return true;
}

// Changes the live field and the store together. The bool is stored as the text "1" or "0", and
// GetBool accepts only 1 as on. Another component with the same key keeps its own copy:
// PlayRewardedAd loads its copy in start().
void PlayAdMob::SetEnableAndSave(bool enable) {
    adsSaveEnabled = enable;
    SecurePlayerPrefs::SetBool(enabledKey, enable);
}

// The braces fill C_Birthday by position, so the argument order must follow its member order:
// SetBirthday(true, 24, 12, 1990) gives day 24, month 12, year 1990. All four members are replaced
// and kept as passed, without a range check.
void PlayAdMob::SetBirthday(bool enable, int day, int month, int year) {
    targetAudience.birthday = {enable, day, month, year};
}

void PlayAdMob::mPrint(const std::string& message) {
    outputMessages.push_back(message);
    // At 21 entries, end() - 20 is the second one, so only the oldest goes. The list is also a
    // described field and may start longer: 25 entries become 26 and the first 6 are erased. The
    // size test is needed, as end() - 20 would lie before begin() in a shorter list.
    if (outputMessages.size() > 20) outputMessages.erase(outputMessages.begin(), outputMessages.end() - 20);
    // The text is optional: with none, the message is still kept in the list and only the display
    // is skipped.
    if (platform::Text* text = testConfiguration.debugOutput.get()) {
        std::string shown;
        // Rebuilds the whole display text, since the trim above may have removed its first line.
        // The line break goes before each entry but the first, so the text neither starts nor ends
        // with an added one.
        for (std::size_t i = 0; i < outputMessages.size(); ++i) shown += (i ? "\n" : "") + outputMessages[i];
        text->setText(shown);
    }
}

// Prints before invoking, so a listener already finds the message in the list, and whatever it
// prints itself lands after it. The event comes by reference, so the component's own list runs and
// not a copy. message must not be null, because mPrint takes a std::string built from it.
void PlayAdMob::handle(const char* message, mDescribedEvent& event) {
    mPrint(message);
    event.Invoke();
}

// The handlers from here down pair a fixed message with one event list and leave the order of work
// to handle(). They do not look at adsSaveEnabled. A new one takes its list from the group of its
// ad kind.
void PlayAdMob::HandleAdLoaded() { handle("HandleAdLoaded event received", eventsBanner.OnAdLoaded); }
void PlayAdMob::HandleAdOpened() { handle("HandleAdOpened event received", eventsBanner.OnAdOpened); }
void PlayAdMob::HandleAdClosed() { handle("HandleAdClosed event received", eventsBanner.OnAdClosed); }
void PlayAdMob::HandleAdLeftApplication() { handle("HandleAdLeftApplication event received", eventsBanner.OnAdLeftApplication); }
void PlayAdMob::HandleInterstitialLoaded() { handle("HandleInterstitialLoaded event received", eventsInterstitial.OnInterstitialLoaded); }
void PlayAdMob::HandleInterstitialOpened() { handle("HandleInterstitialOpened event received", eventsInterstitial.OnInterstitialOpened); }
void PlayAdMob::HandleInterstitialClosed() { handle("HandleInterstitialClosed event received", eventsInterstitial.OnInterstitialClosed); }
void PlayAdMob::HandleInterstitialLeftApplication() { handle("HandleInterstitialLeftApplication event received", eventsInterstitial.OnInterstitialLeftApplication); }
// The member named here is the event list inside eventsRewardBasedVideo, not this method, so the
// call does not recurse.
void PlayAdMob::HandleRewardBasedVideoLoaded() { handle("HandleRewardBasedVideoLoaded event received", eventsRewardBasedVideo.HandleRewardBasedVideoLoaded); }
void PlayAdMob::HandleRewardBasedVideoOpened() { handle("HandleRewardBasedVideoOpened event received", eventsRewardBasedVideo.OnRewardBasedVideoOpened); }
void PlayAdMob::HandleRewardBasedVideoStarted() { handle("HandleRewardBasedVideoStarted event received", eventsRewardBasedVideo.OnRewardBasedVideoStarted); }
void PlayAdMob::HandleRewardBasedVideoClosed() { handle("HandleRewardBasedVideoClosed event received", eventsRewardBasedVideo.OnRewardBasedVideoClosed); }
void PlayAdMob::HandleRewardBasedVideoLeftApplication() { handle("HandleRewardBasedVideoLeftApplication event received", eventsRewardBasedVideo.OnRewardBasedVideoLeftApplication); }

} // namespace holdout
