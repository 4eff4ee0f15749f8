// The game-service requests as flags moved on once per frame, the score and unlock reports with
// their answers, the status messages and the stored settings and unlock states.
#include "services/Mobile_Leaderboard.hpp"

#include <algorithm>
#include <cmath>

#include "platform/world/World.hpp"
#include "services/GameServiceChannel.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void Mobile_Leaderboard::scoreSet::describe(platform::Fields<scoreSet>& f) {
    f.field("leaderBoardName", &scoreSet::leaderBoardName)
        .field("leaderBoardID", &scoreSet::leaderBoardID)
        .field("scoreKey", &scoreSet::scoreKey)
        .field("maxScoreKey", &scoreSet::maxScoreKey)
        .field("__transmitOk", &scoreSet::__transmitOk)
        .field("__transmitFail", &scoreSet::__transmitFail)
        .field("__transmitted", &scoreSet::__transmitted)
        .field("__transmitRequested", &scoreSet::__transmitRequested)
        .field("__scoreActual", &scoreSet::__scoreActual)
        .field("__scoreMax", &scoreSet::__scoreMax)
        .field("__score_maxTransmitted", &scoreSet::__score_maxTransmitted)
        .field("__scoreToTransmit", &scoreSet::__scoreToTransmit);
}

void Mobile_Leaderboard::achievement::describe(platform::Fields<achievement>& f) {
    f.field("AchievementName", &achievement::AchievementName)
        .field("AchievementID", &achievement::AchievementID)
        .field("achievement_message", &achievement::achievement_message)
        .field("scoreKey", &achievement::scoreKey)
        .field("MinScoreValue", &achievement::MinScoreValue)
        .field("__reached", &achievement::__reached)
        .field("__transmitOk", &achievement::__transmitOk)
        .field("__transmitFail", &achievement::__transmitFail)
        .field("__transmitted", &achievement::__transmitted)
        .field("__transmitRequested", &achievement::__transmitRequested);
}

void Mobile_Leaderboard::describe(platform::TypeBuilder<Mobile_Leaderboard>& t) {
    t.field("StatusText", &Mobile_Leaderboard::StatusText)
        .field("achievementText", &Mobile_Leaderboard::achievementText)
        .field("AutoConnectToGoogleAtStartup", &Mobile_Leaderboard::AutoConnectToGoogleAtStartup)
        .field("showAchievementsUIAfterProzessing", &Mobile_Leaderboard::showAchievementsUIAfterProzessing)
        .field("scoresToTransmit", &Mobile_Leaderboard::scoresToTransmit)
        .field("achievements", &Mobile_Leaderboard::achievements)
        .field("__newAchivements", &Mobile_Leaderboard::__newAchivements)
        .field("__stateAuth", &Mobile_Leaderboard::__stateAuth)
        .field("__stateTransmittingScores", &Mobile_Leaderboard::__stateTransmittingScores)
        .field("__stateCallingLeaderboard", &Mobile_Leaderboard::__stateCallingLeaderboard)
        .field("__leaderboardRequested", &Mobile_Leaderboard::__leaderboardRequested)
        .field("__achievementRequested", &Mobile_Leaderboard::__achievementRequested)
        .field("__achievementUIRequested", &Mobile_Leaderboard::__achievementUIRequested)
        .field("__LeaderboardUIRequested", &Mobile_Leaderboard::__LeaderboardUIRequested)
        .field("__stateAuth_a", &Mobile_Leaderboard::__stateAuth_a)
        .field("__stateTransmittingAchievements_a", &Mobile_Leaderboard::__stateTransmittingAchievements_a)
        .field("__stateCallingAchievementUI_a", &Mobile_Leaderboard::__stateCallingAchievementUI_a)
        .field("autoConnectKey", &Mobile_Leaderboard::autoConnectKey)
        .field("debugText", &Mobile_Leaderboard::debugText)
        .field("oldTxt", &Mobile_Leaderboard::oldTxt);
    t.op("UI_call_authenticate", &Mobile_Leaderboard::UI_call_authenticate)
        .op("UI_call_transmitscoreAndLeaderboard", &Mobile_Leaderboard::UI_call_transmitscoreAndLeaderboard)
        .op("std_call_transmitScore", &Mobile_Leaderboard::std_call_transmitScore)
        .op("UI_call_computeAchievements", &Mobile_Leaderboard::UI_call_computeAchievements)
        .op("std_call_computeAchievements", &Mobile_Leaderboard::std_call_computeAchievements)
        .op("std_call_computeAchievements_ifConfigured", &Mobile_Leaderboard::std_call_computeAchievements_ifConfigured)
        .op("UI_refreshSettings", &Mobile_Leaderboard::UI_refreshSettings)
        .op("test_authenticate_only", &Mobile_Leaderboard::test_authenticate_only)
        .op("UI_Sign_out", &Mobile_Leaderboard::UI_Sign_out);
}

// The service is looked up on every use and never stored, so one set later on the channel takes
// effect with the next call.
platform::GameService& Mobile_Leaderboard::service() { return world()->state<GameServiceChannel>().service(*world()); }

// The same key may hold a counter as an int or as a float, so both are read. An int of 7 and a
// float of 12.5 give max(7, 12) = 12; a float of 13.5 would give 14.
int Mobile_Leaderboard::readScoreFromPlayerprefs(const std::string& key) {
    const int asInt = SecurePlayerPrefs::GetInt(key);
    const int asFloat = static_cast<int>(std::nearbyint(SecurePlayerPrefs::GetFloat(key)));
    return std::max(asInt, asFloat);
}

// The text is compared with the previous message only. The per-frame steps repeat their message
// each frame, and this check turns such a run into a single line, while A, B, A still adds three
// lines.
void Mobile_Leaderboard::mDebug(const std::string& txt) {
    if (txt == oldTxt) return;
    debugText += txt + "\n";
    if (StatusText) StatusText->setText(debugText);
    oldTxt = txt;
}

// Without a stored key the designer's value stays; with one, any value other than 0 switches the
// automatic sign-in on.
void Mobile_Leaderboard::getAutoconnectSetting() {
    platform::PreferenceStore& prefs = world()->prefs();
    if (prefs.hasKey(autoConnectKey)) AutoConnectToGoogleAtStartup = prefs.getInt(autoConnectKey) != 0;
}

void Mobile_Leaderboard::awake() { startTask(sozialActivations()); }

// The service is activated before any sign-in, and the stored setting is read before the flag is
// tested, so the player's choice overrules the designer's at start-up.
platform::Task Mobile_Leaderboard::sozialActivations() {
    service().activate();
    mDebug("Start");
    getAutoconnectSetting();
    if (AutoConnectToGoogleAtStartup) {
        __stateAuth = true;
        authenticate();
    }
    // Nothing follows this wait, but a co_await is what makes the function a coroutine that can
    // return a Task.
    co_await platform::seconds(0.1f);
}

void Mobile_Leaderboard::start() { getAutoconnectSetting(); }

// Every request may call this: a player already signed in returns early, so the welcome message
// and the achievement test run only on the answer to a sign-in sent from here.
void Mobile_Leaderboard::authenticate() {
    mDebug("Authenticating...");
    platform::GameService& s = service();
    if (s.signedIn()) return;
    platform::Handle<Mobile_Leaderboard> self(this);
    // The answer may arrive after this component is gone, so the callback keeps a handle and gives
    // up when it no longer resolves.
    s.signIn([self](bool success) {
        Mobile_Leaderboard* me = self.get();
        if (!me) return;
        if (success) {
            me->mDebug("Welcome " + me->service().playerName());
            // A finished sign-in looks for unlocks at once. If it finds one, it calls
            // authenticate() again, which returns early as soon as the service reports the player
            // signed in.
            me->std_call_computeAchievements();
        } else {
            me->mDebug("Authentication failed.");
        }
    });
}

// Of the flags, only __stateAuth is set. update() does not look at it until a leaderboard request
// is made, so this call signs in without sending scores.
void Mobile_Leaderboard::UI_call_authenticate() {
    __stateAuth = true;
    authenticate();
}

// Nothing is sent in this call. The three flags tell cyclic_for_leaderboard() to wait for the
// sign-in, to run at all, and to open the screen at the end. __leaderboardRequested is not cleared
// afterwards; the step then simply finds no state set.
void Mobile_Leaderboard::UI_call_transmitscoreAndLeaderboard() {
    mDebug("Beging transmit and Score");
    authenticate();
    __stateAuth = __leaderboardRequested = __LeaderboardUIRequested = true;
}

// The quiet variant for calls the player did not ask for: it does nothing when automatic sign-in
// is off, and it withdraws a screen request that is still waiting.
void Mobile_Leaderboard::std_call_transmitScore() {
    if (!AutoConnectToGoogleAtStartup) return;
    mDebug("Authenticate");
    authenticate();
    mDebug("Request for leaderboard score transmission.");
    __stateAuth = __leaderboardRequested = true;
    __LeaderboardUIRequested = false;
}

// The flags are set here as well as in std_call_computeAchievements(), because that call returns
// early when there is nothing to unlock. The player who pressed the button still gets the
// achievements screen then.
void Mobile_Leaderboard::UI_call_computeAchievements() {
    mDebug("Beging connect and achievements");
    __stateAuth = __stateAuth_a = __achievementRequested = true;
    authenticate();
    std_call_computeAchievements();
    __achievementUIRequested = true;
}

// When nothing new is found the request flags are left as they are, so a request already under way
// carries on.
void Mobile_Leaderboard::std_call_computeAchievements() {
    mDebug("Test for Achievements");
    __newAchivements = test_for_new_achievements();
    if (!__newAchivements) {
        mDebug("nothing to unlock.");
        return;
    }
    authenticate();
    __stateAuth_a = true;
    __achievementRequested = true;
    // A screen the player asked for stays asked for: the sign-in that answers a button press
    // runs this test again and must not take the screen away.
    __achievementUIRequested = __achievementUIRequested || showAchievementsUIAfterProzessing;
    mDebug("achievements started.");
}

void Mobile_Leaderboard::std_call_computeAchievements_ifConfigured() {
    // The setting is read again, so a choice stored since start-up counts.
    getAutoconnectSetting();
    if (AutoConnectToGoogleAtStartup) std_call_computeAchievements();
}

void Mobile_Leaderboard::UI_refreshSettings() { startTask(refreshSettingsDelayed()); }

// The wait runs on real time, so it also passes while game time stands still. A setting stored
// within that tenth of a second is picked up by the read after it.
platform::Task Mobile_Leaderboard::refreshSettingsDelayed() {
    co_await platform::realSeconds(0.1f);
    getAutoconnectSetting();
}

// No flag is set, so this sign-in starts neither a score report nor an unlock.
void Mobile_Leaderboard::test_authenticate_only() {
    platform::Handle<Mobile_Leaderboard> self(this);
    service().signIn([self](bool) {
        // The answer is not used; the profile is read as the service would show it.
        if (Mobile_Leaderboard* me = self.get()) {
            (void)me->service().playerId();
            (void)me->service().underage();
        }
    });
}

// Request flags stay as they are: a request still waiting for the sign-in goes on waiting until
// the service reports a player again.
void Mobile_Leaderboard::UI_Sign_out() {
    mDebug("Signing out.");
    service().signOut();
}

// The search stops at the first achievement that is reached but not yet stored as unlocked, so the
// message shown is that of the earliest such entry in the list. Later ones are left for
// compute_achievements(), which walks the whole list.
bool Mobile_Leaderboard::test_for_new_achievements() {
    bool found = false;
    platform::PreferenceStore& prefs = world()->prefs();
    for (achievement& a : achievements) {
        // Reaching the threshold exactly is enough: with a MinScoreValue of 100, a counter of 100
        // counts and 99 is passed over.
        if (readScoreFromPlayerprefs(a.scoreKey) < a.MinScoreValue) continue;
        a.__reached = true;
        if (prefs.getInt(a.AchievementName + "_state") == 0) {
            if (achievementText && a.achievement_message) achievementText->setText(a.achievement_message->text);
            found = true;
            break;
        }
    }
    return found;
}

// The two requests keep separate state flags, so both can move on in the same frame without
// waiting for each other.
void Mobile_Leaderboard::update() {
    if (__leaderboardRequested) cyclic_for_leaderboard();
    if (__achievementRequested) cyclic_for_achievement();
}

// The three states are tested in sequence with plain ifs, so one call can pass through several:
// the frame that sees the sign-in also sends the first score. Changing the order of the blocks
// would cost extra frames.
void Mobile_Leaderboard::cyclic_for_leaderboard() {
    if (__stateAuth) {
        if (service().signedIn()) {
            __stateAuth = false;
            __stateTransmittingScores = true;
        }
        mDebug("Waiting for authentication");
    }
    if (__stateTransmittingScores) {
        mDebug("Sending Scores.");
        // Each pass sends the first entry not yet requested and returns. With three fresh entries,
        // frames one to three send one each, and the fourth finds none left and moves on to the
        // screen. It waits for the requests to be made, not for their answers.
        for (std::size_t i = 0; i < scoresToTransmit.size(); ++i) {
            scoreSet& entry = scoresToTransmit[i];
            if (entry.__transmitRequested) continue;
            if (entry.__transmitted) return;
            entry.__transmitRequested = true;
            reportScore(i);
            return;
        }
        __stateTransmittingScores = false;
        __stateCallingLeaderboard = true;
    }
    if (__stateCallingLeaderboard) {
        // The empty message adds a blank line and replaces oldTxt, so the next request's messages
        // are written even if they equal the last one.
        mDebug("");
        if (__LeaderboardUIRequested) {
            service().showScreen(platform::GameService::Screen::leaderboards);
            __LeaderboardUIRequested = false;
        }
        __stateCallingLeaderboard = false;
    }
}

// The values are computed into the entry itself, because the answer arrives later and compares
// against what was sent.
void Mobile_Leaderboard::reportScore(std::size_t index) {
    scoreSet& e = scoresToTransmit[index];
    e.__scoreActual = readScoreFromPlayerprefs(e.scoreKey);
    e.__scoreMax = readScoreFromPlayerprefs(e.maxScoreKey);
    e.__score_maxTransmitted = readScoreFromPlayerprefs(e.scoreKey + "_maxTransmit");
    // A best score the service has not yet accepted goes first; otherwise the current score is
    // sent. With a best of 500 and 400 accepted, 500 is sent. Once 500 is stored as accepted, a
    // current score of 120 is sent instead.
    e.__scoreToTransmit = e.__scoreMax > e.__score_maxTransmitted ? e.__scoreMax : e.__scoreActual;
    mDebug("score: " + std::to_string(e.__scoreActual));
    mDebug("score max: " + std::to_string(e.__scoreMax));
    mDebug("score max trans.: " + std::to_string(e.__score_maxTransmitted));
    mDebug("score to transmit: " + std::to_string(e.__scoreToTransmit));
    platform::Handle<Mobile_Leaderboard> self(this);
    // The index is captured rather than a reference, because the list could have changed by the
    // time the answer comes; it is checked against the size again.
    service().reportScore(e.__scoreToTransmit, e.leaderBoardID, [self, index](bool success) {
        Mobile_Leaderboard* me = self.get();
        if (!me || index >= me->scoresToTransmit.size()) return;
        scoreSet& entry = me->scoresToTransmit[index];
        if (success) {
            entry.__transmitOk = true;
            // The accepted maximum only rises: sending 120 after 500 leaves 500 stored. It is
            // written as a float, which readScoreFromPlayerprefs() reads along with the int. A
            // failed report leaves it alone, so the same best score is still chosen in a later
            // report.
            if (entry.__score_maxTransmitted < entry.__scoreToTransmit)
                SecurePlayerPrefs::SetFloat(entry.scoreKey + "_maxTransmit", static_cast<float>(entry.__scoreToTransmit));
        } else {
            entry.__transmitFail = true;
        }
        // This marks that an answer came, whichever it was; __transmitOk and __transmitFail tell
        // the two apart.
        entry.__transmitted = true;
    });
}

// Built like the leaderboard step, with its own flags: sign-in, then sending, then the screen,
// falling through within one frame where it can.
void Mobile_Leaderboard::cyclic_for_achievement() {
    if (__stateAuth_a) {
        if (service().signedIn()) {
            __stateAuth_a = false;
            __stateTransmittingAchievements_a = true;
        }
        mDebug("Waiting for authentication");
    }
    if (__stateTransmittingAchievements_a) {
        mDebug("Sending Achievements.");
        // False means a report went out in this call, so the state stays and the next frame looks
        // again; true means nothing was left to send.
        if (compute_achievements()) {
            __stateTransmittingAchievements_a = false;
            __stateCallingAchievementUI_a = true;
        }
    }
    if (__stateCallingAchievementUI_a) {
        mDebug("Sending done, opening ui.");
        // The screen opens only when it was asked for, and the request is used up, so later
        // background unlocks do not open it again.
        if (__achievementUIRequested) {
            service().showScreen(platform::GameService::Screen::achievements);
            __achievementUIRequested = false;
        }
        __stateCallingAchievementUI_a = false;
    }
}

// Sends at most one unlock per call. With A and B newly reached, the first call sends A, the
// second passes over A and sends B, and the third finds both requested and returns true.
bool Mobile_Leaderboard::compute_achievements() {
    platform::PreferenceStore& prefs = world()->prefs();
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        achievement& a = achievements[i];
        if (readScoreFromPlayerprefs(a.scoreKey) < a.MinScoreValue) continue;
        a.__reached = true;
        // Achievements stored as unlocked before this component sent them are passed over. Those
        // it sent itself have __transmitted set and go on, so their message is set again on each
        // pass; the __transmitRequested test below stops a second report.
        if (prefs.getInt(a.AchievementName + "_state") != 0 && !a.__transmitted) continue;
        if (achievementText && a.achievement_message) achievementText->setText(a.achievement_message->text);
        if (a.__transmitRequested) continue;
        a.__transmitted = true;
        a.__transmitRequested = true;
        platform::Handle<Mobile_Leaderboard> self(this);
        // An unlock is always reported as complete; partial progress towards the threshold is not
        // sent.
        service().reportProgress(a.AchievementID, 100.0, [self, i](bool success) {
            Mobile_Leaderboard* me = self.get();
            if (!me || i >= me->achievements.size()) return;
            achievement& done = me->achievements[i];
            if (success) {
                done.__transmitOk = true;
                // The stored state is written only once the service confirms, so a refused unlock
                // still counts as new to test_for_new_achievements().
                me->world()->prefs().setInt(done.AchievementName + "_state", 1);
            } else {
                done.__transmitFail = true;
            }
            done.__transmitted = true;
        });
        return false;
    }
    return true;
}

} // namespace holdout
