// The bridge to the game service: sign-in (at start-up when the player allows it), scores sent
// to leaderboards, service achievements unlocked when stored counters reach their thresholds,
// and the service's screens. Requests only set flags; a per-frame step moves each request on
// (waiting for sign-in, then one report per frame, then the screen) once the service reports the
// player signed in. Progress messages accumulate in an optional status text.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {
class GameService;
}

namespace holdout {

class Mobile_Leaderboard final : public platform::Component {
public:
    struct scoreSet {
        std::string leaderBoardName, leaderBoardID, scoreKey, maxScoreKey;
        bool __transmitOk = false, __transmitFail = false, __transmitted = false, __transmitRequested = false;
        int __scoreActual = 0, __scoreMax = 0, __score_maxTransmitted = 0, __scoreToTransmit = 0;
        static void describe(platform::Fields<scoreSet>& f);
    };
    struct achievement {
        std::string AchievementName, AchievementID;
        platform::Handle<platform::Text> achievement_message;
        std::string scoreKey;
        int MinScoreValue = 0;
        bool __reached = false, __transmitOk = false, __transmitFail = false, __transmitted = false,
             __transmitRequested = false;
        static void describe(platform::Fields<achievement>& f);
    };

    platform::Handle<platform::Text> StatusText;
    platform::Handle<platform::Text> achievementText;
    bool AutoConnectToGoogleAtStartup = true;
    bool showAchievementsUIAfterProzessing = false;
    std::vector<scoreSet> scoresToTransmit;
    std::vector<achievement> achievements;
    bool __newAchivements = false;
    bool __stateAuth = false, __stateTransmittingScores = false, __stateCallingLeaderboard = false;
    bool __leaderboardRequested = false, __achievementRequested = false;
    bool __achievementUIRequested = false, __LeaderboardUIRequested = false;
    bool __stateAuth_a = false, __stateTransmittingAchievements_a = false, __stateCallingAchievementUI_a = false;
    std::string autoConnectKey = "ML_Autoconnect";
    std::string debugText;
    std::string oldTxt;

    static void describe(platform::TypeBuilder<Mobile_Leaderboard>& t);

    void awake() override;
    void start() override;
    void update() override;

    // --- bindable operations
    void UI_call_authenticate();
    void UI_call_transmitscoreAndLeaderboard();
    void std_call_transmitScore();
    void UI_call_computeAchievements();
    void std_call_computeAchievements();
    void std_call_computeAchievements_ifConfigured();
    void UI_refreshSettings();
    void test_authenticate_only();
    void UI_Sign_out();

    // The larger of the key's int and its float rounded to the nearest (halves to even).
    static int readScoreFromPlayerprefs(const std::string& key);

private:
    platform::GameService& service();
    void mDebug(const std::string& txt);
    void getAutoconnectSetting();
    void authenticate();
    bool test_for_new_achievements();
    bool compute_achievements();
    void cyclic_for_leaderboard();
    void cyclic_for_achievement();
    void reportScore(std::size_t entry);
    platform::Task sozialActivations();
    platform::Task refreshSettingsDelayed();
};

} // namespace holdout
