// A snapshot of 48 game values for an analytics report: one frame after the scene starts, each
// value is read from the scrambled store (as the value store keeps it, a float under its type's
// name; a missing key reads 0) and kept here as a whole number, rounded down or to the nearest
// (halves to even). Taken once per scene; an AnalyticsReport sends these fields.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class getValuesForAnalytics final : public platform::Component {
public:
    float varName = 0;
    float varSurname = 0;
    float varDays = 0;
    float varDaysCurrentPlayer = 0;
    float varSoldiers = 0;
    float varFollowers = 0;
    float varElders = 0;
    float varResources = 0;
    float varLeadership = 0;
    float varSmarts = 0;
    float varCharisma = 0;
    float varLuck = 0;
    float varAppeal = 0;
    float varHealth = 0;
    float varGamesPlayed = 0;
    float varZombieKills = 0;
    float varSurvivorKills = 0;
    float varHasBestFriend = 0;
    float varBestFriendSlider = 0;
    float varHasLover = 0;
    float varLoverSlider = 0;
    float varHasSpouse = 0;
    float varSpouseSlider = 0;
    float varHasBeenBitten = 0;
    float varPlayerLevel = 0;
    float varCharacter1 = 0;
    float varCharacter2 = 0;
    float varCharacter3 = 0;
    float varCharacter4 = 0;
    float varCharacter5 = 0;
    float varCharacter6 = 0;
    float varCharacter7 = 0;
    float varCharacter8 = 0;
    float varCharacter9 = 0;
    float varCharacter10 = 0;
    float varCharacter11 = 0;
    float varCharacter12 = 0;
    float varCharacter13 = 0;
    float varCharacter14 = 0;
    float varCoins = 0;
    float varAdsPlayedGameOver = 0;
    float varAdsDeclinedGameOver = 0;
    float varAdsPlayedGameOverLifetime = 0;
    float varAdsDeclinedGameOverLifetime = 0;
    float varAdsPlayed = 0;
    float varAdsDeclined = 0;
    float varAdsPlayedLifetime = 0;
    float varAdsDeclinedLifetime = 0;

    static void describe(platform::TypeBuilder<getValuesForAnalytics>& t);

    void start() override;
    bool taken() const { return taken_; }

    // Reads every field from its key now.
    void GetValues();

private:
    platform::Task snapshotTask();
    bool taken_ = false;
};

} // namespace holdout
