// The configuration of an ad network's banner, interstitial and rewarded videos, kept inactive:
// requests, shows and destroys do nothing, and it reports itself as not activated. What works:
// the shared on/off switch ("adsEnabled" in the scrambled store), the targeting fields, the
// debug message list (the last 20, shown in an optional text) and the handlers, which print
// their message and forward to their event lists. The identifiers are placeholders and the
// network's public sample units, never an account of ours.
#pragma once

#include <string>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class PlayAdMob final : public platform::Component {
public:
    // The EnumTraits tables at the end of this file repeat the numbers and names of these enums by
    // hand, so a change here has to be made there too.
    enum class E_max_ad_content_rating : int { G = 0, PG = 1, T = 2, MA = 3 };
    // yes is 0 and no is 1, the reverse of a bool: a cast of yes to bool gives false. Compare with
    // the enumerators instead of converting.
    enum class E_YES_NO : int { yes = 0, no = 1 };
    enum class E_AdSize : int { BANNER = 0, LARGE_BANNER = 1, MEDIUM_RECTANGLE = 2, FULL_BANNER = 3, LEADERBOARD = 4, SMART_BANNER = 5 };

    struct mDescribedEvent {
        platform::EventList mEvent;
        void Invoke() { mEvent.invoke(); }
        static void describe(platform::Fields<mDescribedEvent>& f);
    };
    // Held by value in three event groups, so each group has its own five lists: a listener on the
    // banner's OnNO_FILL is not on the interstitial's.
    struct C_Error_Events {
        mDescribedEvent OnAdFailesToLoad, OnINTERNAL_ERROR, OnINVALID_REQUEST, OnNETWORK_ERROR, OnNO_FILL;
        static void describe(platform::Fields<C_Error_Events>& f);
    };
    struct C_TestConfiguration {
        platform::Handle<platform::Text> debugOutput;
        bool testDevicesEnabled = true;
        std::vector<std::string> testDevices;
        static void describe(platform::Fields<C_TestConfiguration>& f);
    };
    // Describes no fields, yet is a type of its own, so C_TargetAudience can hold and describe
    // genderConfig like its other parts.
    struct C_GenderConfig {
        static void describe(platform::Fields<C_GenderConfig>&) {}
    };
    // SetBirthday fills this by position, so the order enable, day, month, year must hold. The
    // struct also has to stay an aggregate for that braces assignment to work as it does.
    struct C_Birthday {
        bool enable = false;
        int day = 1, month = 1, year = 1985;
        static void describe(platform::Fields<C_Birthday>& f);
    };
    struct C_EN_YES_NO {
        // yesNo starts as yes even while enable is false, so look at enable to tell a chosen yes
        // from the default.
        bool enable = false;
        E_YES_NO yesNo = E_YES_NO::yes;
        static void describe(platform::Fields<C_EN_YES_NO>& f);
    };
    struct C_max_ad_content_rating {
        bool enable = false;
        E_max_ad_content_rating max_ad_content_rating = E_max_ad_content_rating::G;
        static void describe(platform::Fields<C_max_ad_content_rating>& f);
    };
    struct C_TargetAudience {
        C_GenderConfig genderConfig;
        C_Birthday birthday;
        C_EN_YES_NO TagForChildDirectedTreatment;
        C_EN_YES_NO tag_for_under_age_of_consent;
        // The member and the value inside it share a name, so the rating itself is
        // targetAudience.max_ad_content_rating.max_ad_content_rating, next to its own enable.
        C_max_ad_content_rating max_ad_content_rating;
        static void describe(platform::Fields<C_TargetAudience>& f);
    };
    // Four identifiers per platform, side by side; nothing in this class chooses between them. The
    // app IDs start as a sentence to be replaced, while the six unit IDs have two parts around a
    // slash, the first part being the same in each.
    struct C_IDS {
        std::string appID_ANDROID = "enter your Android application's own ID here";
        std::string banner_adUnitID_ANDROID = "ca-app-pub-3940256099942544/6300978111";
        std::string Interstitial_adUnitID_ANDROID = "ca-app-pub-3940256099942544/1033173712";
        std::string RewardBasedVideo_adUnitID_ANDROID = "ca-app-pub-3940256099942544/5224354917";
        std::string appID_IPHONE = "enter your iPhone application's own ID here";
        std::string banner_adUnitID_IPHONE = "ca-app-pub-3940256099942544/2934735716";
        std::string Interstitial_adUnitID_IPHONE = "ca-app-pub-3940256099942544/4411468910";
        std::string RewardBasedVideo_adUnitID_IPHONE = "ca-app-pub-3940256099942544/1712485313";
        static void describe(platform::Fields<C_IDS>& f);
    };
    struct C_GeneralEvents {
        mDescribedEvent OnInitialization, OnError;
        static void describe(platform::Fields<C_GeneralEvents>& f);
    };
    // The flags are held and described, but awake() does not read them: setting requestAtStart to
    // true starts no request.
    struct C_BannerConfig {
        bool requestAtStart = false, retryOnLoadFail = false;
        static void describe(platform::Fields<C_BannerConfig>& f);
    };
    struct C_Events_Banner {
        mDescribedEvent OnAdLoaded, OnAdOpened, OnAdLeftApplication, OnAdClosed;
        C_Error_Events errorEvents;
        static void describe(platform::Fields<C_Events_Banner>& f);
    };
    struct C_InterstitialConfig {
        bool requestAtStart = false, retryOnLoadFail = false;
        static void describe(platform::Fields<C_InterstitialConfig>& f);
    };
    struct C_Events_Interstitial {
        mDescribedEvent OnInterstitialLoaded, OnInterstitialOpened, OnInterstitialLeftApplication, OnInterstitialClosed;
        C_Error_Events errorEvents;
        static void describe(platform::Fields<C_Events_Interstitial>& f);
    };
    struct C_RewardBasedVideoConfig {
        bool requestAtStart = false, retryOnLoadFail = false, loadNextAfterClosed = false;
        static void describe(platform::Fields<C_RewardBasedVideoConfig>& f);
    };
    struct C_Events_RewardBasedVideo {
        mDescribedEvent HandleRewardBasedVideoLoaded, OnRewardBasedVideoOpened, OnRewardBasedVideoStarted,
            OnRewardBasedVideoClosed, OnRewardBasedVideoRewarded, OnRewardBasedVideoLeftApplication;
        C_Error_Events errorEvents;
        static void describe(platform::Fields<C_Events_RewardBasedVideo>& f);
    };

    // Live copy of the stored switch. The default matches the first-run value that
    // GetSavedEnable() writes, and awake() replaces it.
    bool adsSaveEnabled = true;
    // Oldest first. Each mPrint call leaves at most 20 entries.
    std::vector<std::string> outputMessages;
    std::string notEnabledMessage =
        "The ad network bridge is deactivated.\n"
        "It keeps its configuration but requests and shows nothing.\n"
        "A build with the network's library would activate it here.";
    C_TestConfiguration testConfiguration;
    C_TargetAudience targetAudience;
    std::vector<std::string> keyWords;
    C_IDS ids;
    C_GeneralEvents generalEvents;
    C_BannerConfig bannerConfiguration;
    C_Events_Banner eventsBanner;
    C_InterstitialConfig interstitialConfiguration;
    C_Events_Interstitial eventsInterstitial;
    C_RewardBasedVideoConfig rewardBasedVideoConfiguration;
    C_Events_RewardBasedVideo eventsRewardBasedVideo;
    // PlayRewardedAd starts with the same key, so both read one stored switch. The key is hashed
    // into the entry's name: a changed key with no entry of its own begins again as on, while the
    // old entry stays behind.
    std::string enabledKey = "adsEnabled";

    static void describe(platform::TypeBuilder<PlayAdMob>& t);

    void awake() override;

    // --- bindable operations
    bool IsActivated() const { return false; }
    void SetBirthday(bool enable, int day, int month, int year);
    void SetEnableAndSave(bool enable);
    void mPrint(const std::string& message);
    // The operations with empty bodies are still registered in describe(), so a designer binding
    // to one has a target, and the call returns having changed nothing.
    void RequestBanner() {}
    void RequestInterstitial() {}
    void RequestRewardBasedVideo() {}
    void ShowInterstitial() {}
    void DestroyInterstitial() {}
    void ShowRewardBasedVideo() {}

    // --- the network's callbacks (never called while the bridge is inactive)
    void HandleAdLoaded();
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    // Not const: when the key is absent it saves the switch as on.
    bool GetSavedEnable();
    void DestroyBanner() {}
    void showNotEnabledWarning() {}
    void handle(const char* message, mDescribedEvent& event);
};

} // namespace holdout

// C++ requires a specialisation to be declared before anything instantiates it, so code that asks
// for the traits of this enum has to include this header first.
template <> struct holdout::platform::EnumTraits<holdout::PlayAdMob::E_max_ad_content_rating> {
    static std::string_view typeName() { return "PlayAdMob.E_max_ad_content_rating"; }
    static std::span<const EnumEntry> entries() {
        // Static storage keeps the table alive after the return; a span over an ordinary local
        // array would dangle.
        static constexpr EnumEntry e[] = {{0, "G"}, {1, "PG"}, {2, "T"}, {3, "MA"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::PlayAdMob::E_YES_NO> {
    static std::string_view typeName() { return "PlayAdMob.E_YES_NO"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "yes"}, {1, "no"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::PlayAdMob::E_AdSize> {
    static std::string_view typeName() { return "PlayAdMob.E_AdSize"; }
    static std::span<const EnumEntry> entries() {
        // A new size needs its enumerator and an entry here with the same number, as 3 goes with
        // FULL_BANNER in both.
        static constexpr EnumEntry e[] = {{0, "BANNER"},      {1, "LARGE_BANNER"}, {2, "MEDIUM_RECTANGLE"},
                                          {3, "FULL_BANNER"}, {4, "LEADERBOARD"},  {5, "SMART_BANNER"}};
        return e;
    }
};
