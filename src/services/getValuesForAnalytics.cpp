// The snapshot's table (field, stored key, rounding) and the one-frame wait before it is taken.
#include "services/getValuesForAnalytics.hpp"

#include <cmath>

#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {

// Copies values from the scrambled preference store into float members, driven by one table.
// describe walks the table to register the fields and GetValues walks it to fill them, so a new
// value needs a member and one row, and no change to either loop. start launches snapshotTask,
// which waits a frame and then calls GetValues. The values count as a snapshot once taken()
// returns true.
struct Entry {
    // The name the field is registered under; it differs from the stored key, as in varDays for
    // days. Changing one does not require changing the other.
    const char* field;
    const char* key;
    // A pointer to member, so a single loop can write a different field for each row. It fits
    // float members only, which is why counts and flags are floats here too; a float holds every
    // whole number exactly only up to 16777216.
    float getValuesForAnalytics::*member;
    bool nearest; // to the nearest whole number, halves to even; otherwise rounded down
};

// In the order of the fields.
const Entry entries[] = {
    {"varName", "name", &getValuesForAnalytics::varName, false},
    {"varSurname", "surname", &getValuesForAnalytics::varSurname, false},
    {"varDays", "days", &getValuesForAnalytics::varDays, false},
    {"varDaysCurrentPlayer", "daysCurrentPlayer", &getValuesForAnalytics::varDaysCurrentPlayer, false},
    {"varSoldiers", "soldiers", &getValuesForAnalytics::varSoldiers, true},
    {"varFollowers", "followers", &getValuesForAnalytics::varFollowers, true},
    {"varElders", "elders", &getValuesForAnalytics::varElders, true},
    {"varResources", "resources", &getValuesForAnalytics::varResources, true},
    {"varLeadership", "leadership", &getValuesForAnalytics::varLeadership, true},
    {"varSmarts", "smarts", &getValuesForAnalytics::varSmarts, true},
    {"varCharisma", "charisma", &getValuesForAnalytics::varCharisma, true},
    {"varLuck", "luck", &getValuesForAnalytics::varLuck, true},
    {"varAppeal", "appeal", &getValuesForAnalytics::varAppeal, true},
    {"varHealth", "health", &getValuesForAnalytics::varHealth, true},
    {"varGamesPlayed", "gamesPlayed", &getValuesForAnalytics::varGamesPlayed, false},
    {"varZombieKills", "zombieKills", &getValuesForAnalytics::varZombieKills, true},
    {"varSurvivorKills", "survivorKills", &getValuesForAnalytics::varSurvivorKills, true},
    {"varHasBestFriend", "hasBestFriend", &getValuesForAnalytics::varHasBestFriend, true},
    {"varBestFriendSlider", "bestFriendSlider", &getValuesForAnalytics::varBestFriendSlider, true},
    {"varHasLover", "hasLover", &getValuesForAnalytics::varHasLover, true},
    {"varLoverSlider", "loverSlider", &getValuesForAnalytics::varLoverSlider, true},
    {"varHasSpouse", "hasSpouse", &getValuesForAnalytics::varHasSpouse, true},
    {"varSpouseSlider", "spouseSlider", &getValuesForAnalytics::varSpouseSlider, true},
    {"varHasBeenBitten", "hasBeenBitten", &getValuesForAnalytics::varHasBeenBitten, true},
    {"varPlayerLevel", "playerLevel", &getValuesForAnalytics::varPlayerLevel, true},
    {"varCharacter1", "character1", &getValuesForAnalytics::varCharacter1, true},
    {"varCharacter2", "character2", &getValuesForAnalytics::varCharacter2, true},
    {"varCharacter3", "character3", &getValuesForAnalytics::varCharacter3, true},
    {"varCharacter4", "character4", &getValuesForAnalytics::varCharacter4, true},
    {"varCharacter5", "character5", &getValuesForAnalytics::varCharacter5, true},
    {"varCharacter6", "character6", &getValuesForAnalytics::varCharacter6, true},
    {"varCharacter7", "character7", &getValuesForAnalytics::varCharacter7, true},
    {"varCharacter8", "character8", &getValuesForAnalytics::varCharacter8, true},
    {"varCharacter9", "character9", &getValuesForAnalytics::varCharacter9, true},
    {"varCharacter10", "character10", &getValuesForAnalytics::varCharacter10, true},
    {"varCharacter11", "character11", &getValuesForAnalytics::varCharacter11, true},
    {"varCharacter12", "character12", &getValuesForAnalytics::varCharacter12, true},
    {"varCharacter13", "character13", &getValuesForAnalytics::varCharacter13, true},
    {"varCharacter14", "character14", &getValuesForAnalytics::varCharacter14, true},
    {"varCoins", "coins", &getValuesForAnalytics::varCoins, false},
    {"varAdsPlayedGameOver", "adsPlayedGameOver", &getValuesForAnalytics::varAdsPlayedGameOver, false},
    {"varAdsDeclinedGameOver", "adsDeclinedGameOver", &getValuesForAnalytics::varAdsDeclinedGameOver, false},
    {"varAdsPlayedGameOverLifetime", "adsPlayedGameOverLifetime", &getValuesForAnalytics::varAdsPlayedGameOverLifetime, false},
    {"varAdsDeclinedGameOverLifetime", "adsDeclinedGameOverLifetime", &getValuesForAnalytics::varAdsDeclinedGameOverLifetime, false},
    {"varAdsPlayed", "adsPlayed", &getValuesForAnalytics::varAdsPlayed, false},
    {"varAdsDeclined", "adsDeclined", &getValuesForAnalytics::varAdsDeclined, false},
    {"varAdsPlayedLifetime", "adsPlayedLifetime", &getValuesForAnalytics::varAdsPlayedLifetime, false},
    {"varAdsDeclinedLifetime", "adsDeclinedLifetime", &getValuesForAnalytics::varAdsDeclinedLifetime, false},
};

} // namespace

// A member without a row is neither registered here nor filled by GetValues, and simply keeps its
// initial 0.
void getValuesForAnalytics::describe(platform::TypeBuilder<getValuesForAnalytics>& t) {
    for (const Entry& e : entries) t.field(e.field, e.member);
}

// The snapshot is not ready when start returns, so code that reads the fields has to check taken()
// first.
void getValuesForAnalytics::start() { startTask(snapshotTask()); }

platform::Task getValuesForAnalytics::snapshotTask() {
    // Values that other components write to the store while starting in this frame can then be
    // included. Read directly in start, the result would depend on the order in which components
    // start.
    co_await platform::nextFrame();
    GetValues();
}

// Can be called again for a fresh reading: each field in the table is overwritten, and one whose
// key has since gone drops back to 0 instead of keeping its earlier value.
void getValuesForAnalytics::GetValues() {
    for (const Entry& e : entries) {
        // The presence check gives a missing key its 0 without asking GetFloat. As for the
        // rounding below, in a row marked nearest 2.5 becomes 2 and 3.5 becomes 4, while in the
        // other rows 2.9 becomes 2 and -0.5 becomes -1.
        const float stored = SecurePlayerPrefs::HasKey(e.key) ? SecurePlayerPrefs::GetFloat(e.key) : 0.0f;
        // nearbyint rounds in the default mode, to the nearest with halves to even.
        this->*e.member = e.nearest ? std::nearbyint(stored) : std::floor(stored);
    }
    // Set after the loop, so whoever sees true finds the whole table read. It is not set back, so
    // it does not tell a second reading from the first.
    taken_ = true;
}

} // namespace holdout
