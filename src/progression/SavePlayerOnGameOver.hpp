// The fallen-leader archive's writer: at the end of a reign (the scene binds SavePlayer to the
// game over) it reads the leader's identity and day counts from the values' stored numbers and
// the reign's game log, and appends them as entry n of the numbered archive keys in the secure
// store ("Player" + n + "Name" ... "Log", with the count under "numSavedPlayers"). The archive
// only grows. Builds on SecurePlayerPrefs and GameLogger.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "records/GameLogger.hpp"

namespace holdout {

class SavePlayerOnGameOver final : public platform::Component {
public:
    // --- designer fields, in declaration order
    int numSavedPlayers = 0;
    int playerName = 0;
    int playerSurname = 0;
    int playerGender = 0;
    int playerCountry = 0;
    int daysAll = 0;           // the game's day count when the leader fell
    int daysCurrentPlayer = 0; // the days the leader ruled
    std::string playerLog;
    GameLogger::E_SubLogTarget subLogSelection = GameLogger::E_SubLogTarget::_default;

    static void describe(platform::TypeBuilder<SavePlayerOnGameOver>& t);

    // --- bindable operations
    // Reads the fallen leader, then archives them as the next entry.
    void SavePlayer();

    // --- the two steps
    void GetPlayerInfo();
    void SavePlayerInfo();

    // --- the archive's keys
    static std::string key(int n, const char* field) {
        return "Player" + std::to_string(n) + field;
    }
    static constexpr const char* countKey = "numSavedPlayers";
};

} // namespace holdout
