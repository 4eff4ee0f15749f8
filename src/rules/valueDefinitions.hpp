// The value types of the game: every number the rules read or change is one of these. The number
// is what designer data stores (cards, conditions, components), so the order never changes; the
// enumerator name is the value's store key and what messages print.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

// An empty component type that carries the enumeration of value types.
class valueDefinitions final : public platform::Component {
public:
    // The underlying type is fixed to int, so a cast from a stored number is well defined even
    // when no enumerator has that number; the type itself does not keep a value within 0 to 132.
    // Each number is written out, so adding or moving a line cannot silently shift the ones after
    // it.
    enum class values : int {
        // Zero is also the default of ValueScript::valueType and of both sides of the
        // addValueToValue and setValueToValue entries, so a field nobody has filled in reads as
        // this type and looks the same as a deliberate choice.
        name = 0,
        surname = 1,
        gender = 2,
        country = 3,
        days = 4,
        soldiers = 5,
        followers = 6,
        elders = 7,
        resources = 8,
        leadership = 9,
        smarts = 10,
        charisma = 11,
        luck = 12,
        daysCurrentPlayer = 13,
        appeal = 14,
        health = 15,
        marriage = 16,
        married = 17,
        adready = 18,
        gamesPlayed = 19,
        showResult = 20,
        moneyCredit = 21,
        war = 22,
        enemyArmy = 23,
        playerLevel = 24,
        admobVideo = 25,
        admobBanner = 26,
        // The numeral in these placeholder names runs one ahead of the stored number:
        // placeholder28 is 27 and placeholder34 is 33. Go by the number when matching designer
        // data.
        placeholder28 = 27,
        placeholder29 = 28,
        placeholder30 = 29,
        placeholder31 = 30,
        placeholder32 = 31,
        placeholder33 = 32,
        placeholder34 = 33,
        maxAdsPerGame = 34,
        maxAdsGameOverPerGame = 35,
        adsPlayedGameOver = 36,
        adsDeclinedGameOver = 37,
        adsPlayedGameOverLifetime = 38,
        adsDeclinedGameOverLifetime = 39,
        totalKills = 40,
        zombieKills = 41,
        survivorKills = 42,
        zombieKillsTotal = 43,
        survivorKillsTotal = 44,
        hasBestFriend = 45,
        bestFriendSlider = 46,
        hasLover = 47,
        loverSlider = 48,
        hasSpouse = 49,
        spouseSlider = 50,
        hasBeenBitten = 51,
        currentZombie = 52,
        hasAmputation = 53,
        currentMaskedViper = 54,
        currentMaskedViperGroup = 55,
        adsPlayed = 56,
        adsDeclined = 57,
        adsPlayedLifetime = 58,
        adsDeclinedLifetime = 59,
        // The twenty character values are contiguous, with number = 59 + numeral: character1 is 60
        // and character20 is 79.
        character1 = 60,
        character2 = 61,
        character3 = 62,
        character4 = 63,
        character5 = 64,
        character6 = 65,
        character7 = 66,
        character8 = 67,
        character9 = 68,
        character10 = 69,
        character11 = 70,
        character12 = 71,
        character13 = 72,
        character14 = 73,
        character15 = 74,
        character16 = 75,
        character17 = 76,
        character18 = 77,
        character19 = 78,
        character20 = 79,
        tutorialSteps = 80,
        // Related values are not always neighbours: currentZombie is 52 but its group is 81, so a
        // numeric range is no test for a family.
        currentZombieGroup = 81,
        coins = 82,
        coinCountdown = 83,
        diamonds = 84,
        placeholderB = 85,
        adsCountdown = 86,
        adsGameOverCountdown = 87,
        mapCounter1 = 88,
        mapCounter2 = 89,
        mapNotification = 90,
        captainSequence = 91,
        captainWaiting = 92,
        captainReturnInDays = 93,
        captainDemandLevel = 94,
        showNewPlayerUnlock = 95,
        showNewPremiumPlayerUnlock = 96,
        // From here to 130 the values come in pairs, Progress one above its Status. The digits in
        // the name do not give the number, since the series has gaps: map1031Status is 101,
        // map1032Status 103 and map1041Status 105.
        map1011Status = 97,
        map1011Progress = 98,
        map1021Status = 99,
        map1021Progress = 100,
        map1031Status = 101,
        map1031Progress = 102,
        map1032Status = 103,
        map1032Progress = 104,
        map1041Status = 105,
        map1041Progress = 106,
        map1051Status = 107,
        map1051Progress = 108,
        map1052Status = 109,
        map1052Progress = 110,
        map2061Status = 111,
        map2061Progress = 112,
        map2062Status = 113,
        map2062Progress = 114,
        map2071Status = 115,
        map2071Progress = 116,
        map2072Status = 117,
        map2072Progress = 118,
        map2081Status = 119,
        map2081Progress = 120,
        map2082Status = 121,
        map2082Progress = 122,
        map2091Status = 123,
        map2091Progress = 124,
        map2092Status = 125,
        map2092Progress = 126,
        map2101Status = 127,
        map2101Progress = 128,
        map2102Status = 129,
        map2102Progress = 130,
        storyChoice1 = 131,
        storyChoice2 = 132
    };
    // One more than the last number, storyChoice2 = 132, as the numbers run from 0 without gaps.
    // It is kept by hand: a type appended as 133 needs 134 here.
    static constexpr int count = 133;

    static std::string_view nameOf(values v);
    static void describe(platform::TypeBuilder<valueDefinitions>&) {}
};

} // namespace holdout

// Written outside the namespace with its full name, and kept beside the enumeration so that the
// specialization is declared before any use of the traits for this type.
template <> struct holdout::platform::EnumTraits<holdout::valueDefinitions::values> {
    static std::string_view typeName() { return "valueDefinitions.values"; }
    // The span only refers to its entries, so the table behind it must outlive the call.
    static std::span<const EnumEntry> entries();
};
