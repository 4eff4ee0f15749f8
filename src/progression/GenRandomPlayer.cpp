// The ordinary recruit's rolls. The leader list is laid out for it: names 0 to 19 are open from
// the start and each level opens one more; names 5 to 12 and the odd names 21 to 39 are women's.
// Surnames come in threes per stat: 0 to 17 for the strongest stat, 18 to 35 for the weakest.
#include "progression/GenRandomPlayer.hpp"

#include <algorithm>
#include <string>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Rolls one candidate for the leader selection screen from a shuffled order of the six stats: the
// first gets a high value, the next two medium ones, the last three low ones. The name then comes
// from what the stored level has opened, it can set the gender, and the surname follows from the
// stat choices and sometimes from the gender. Later steps read fields that earlier ones wrote, so
// the sequence in GenNewPlayer matters. The constructor only sets the default value ranges.
GenRandomPlayer::GenRandomPlayer() {
    // Assigned in the body because inherited fields cannot stand in this class's initializer list.
    // The medium and high bands, 50 to 65 and 70 to 85, leave a gap, so with these defaults the
    // high stat always comes out above both medium ones.
    highStatValueMin = 70;
    highStatValueMax = 85;
    midStatValueMin = 50;
    midStatValueMax = 65;
    lowStatValueMin = 30;
    lowStatValueMax = 45;
}

void GenRandomPlayer::describe(platform::TypeBuilder<GenRandomPlayer>& t) {
    // The inherited fields are listed by hand among this class's own, with no inherit call, so a
    // new shared field needs its own line here as well.
    t.field("chooseHighStat", &GenRandomPlayer::chooseHighStat)
        .field("chooseMidStat1", &GenRandomPlayer::chooseMidStat1)
        .field("chooseMidStat2", &GenRandomPlayer::chooseMidStat2)
        .field("chooseLowStat1", &GenRandomPlayer::chooseLowStat1)
        .field("chooseLowStat2", &GenRandomPlayer::chooseLowStat2)
        .field("chooseLowStat3", &GenRandomPlayer::chooseLowStat3)
        .field("highStatValueMin", &GenRandomPlayer::highStatValueMin)
        .field("highStatValueMax", &GenRandomPlayer::highStatValueMax)
        .field("midStatValueMin", &GenRandomPlayer::midStatValueMin)
        .field("midStatValueMax", &GenRandomPlayer::midStatValueMax)
        .field("lowStatValueMin", &GenRandomPlayer::lowStatValueMin)
        .field("lowStatValueMax", &GenRandomPlayer::lowStatValueMax)
        .field("statLeadership", &GenRandomPlayer::statLeadership)
        .field("statSmarts", &GenRandomPlayer::statSmarts)
        .field("statCharisma", &GenRandomPlayer::statCharisma)
        .field("statLuck", &GenRandomPlayer::statLuck)
        .field("statAppeal", &GenRandomPlayer::statAppeal)
        .field("statHealth", &GenRandomPlayer::statHealth)
        .field("playerName", &GenRandomPlayer::playerName)
        .field("playerSurname", &GenRandomPlayer::playerSurname)
        .field("playerGender", &GenRandomPlayer::playerGender)
        .field("playerDataObject", &GenRandomPlayer::playerDataObject)
        .field("slotNumber", &GenRandomPlayer::slotNumber)
        .field("textPlayerFullName", &GenRandomPlayer::textPlayerFullName)
        .field("playerPortrait", &GenRandomPlayer::playerPortrait)
        .field("newPlayerObject", &GenRandomPlayer::newPlayerObject)
        .field("textLeadership", &GenRandomPlayer::textLeadership)
        .field("textSmarts", &GenRandomPlayer::textSmarts)
        .field("textCharisma", &GenRandomPlayer::textCharisma)
        .field("textLuck", &GenRandomPlayer::textLuck)
        .field("textAppeal", &GenRandomPlayer::textAppeal)
        .field("textHealth", &GenRandomPlayer::textHealth)
        .field("sliderLeadership", &GenRandomPlayer::sliderLeadership)
        .field("sliderSmarts", &GenRandomPlayer::sliderSmarts)
        .field("sliderCharisma", &GenRandomPlayer::sliderCharisma)
        .field("sliderLuck", &GenRandomPlayer::sliderLuck)
        .field("sliderAppeal", &GenRandomPlayer::sliderAppeal)
        .field("sliderHealth", &GenRandomPlayer::sliderHealth)
        .field("valuesToChange", &GenRandomPlayer::valuesToChange)
        .field("statNumbersList", &GenRandomPlayer::statNumbersList);
    t.op("SaveCharacter", &GenRandomPlayer::SaveCharacter);
}

void GenRandomPlayer::start() {
    showNewPlayerMarker(false);
    GenNewPlayer();
}

void GenRandomPlayer::GenNewPlayer() {
    std::array<int, 6> order = ShuffleStatOrder(statNumbersList);
    chooseHighStat = order[0];
    chooseMidStat1 = order[1];
    chooseMidStat2 = order[2];
    chooseLowStat1 = order[3];
    chooseLowStat2 = order[4];
    chooseLowStat3 = order[5];
    // GenStats needs the six choices above. GenName must run before GenSurname, because the
    // surname for appeal reads the gender that the name may have set. The last two calls wait
    // until every roll is done.
    GenStats();
    GenName();
    GenSurname();
    SetValuesToChange();
    UpdateUI();
}

void GenRandomPlayer::GenStats() {
    // Must come first: the three chosen stats are overwritten below, and a later call would
    // replace the high and medium rolls with low ones.
    SetAllStatsToLowValue();
    statByNumber(chooseHighStat) = draw(highStatValueMin, highStatValueMax);
    statByNumber(chooseMidStat1) = draw(midStatValueMin, midStatValueMax);
    statByNumber(chooseMidStat2) = draw(midStatValueMin, midStatValueMax);
}

bool GenRandomPlayer::isFemaleName(int name) {
    // The second range counts odd numbers only: 21 is a woman's name, 22 is not. Names 13 to 20
    // and everything above 39 give false.
    return (name >= 5 && name <= 12) || (name >= 21 && name <= 39 && name % 2 == 1);
}

void GenRandomPlayer::GenName() {
    const int level = storedLevel();
    log::info("CURRENT LEVEL = " + std::to_string(level));
    log::info("HIGHEST PLAYER AVAILABLE = " + std::to_string(level + 20));
    // Slot 1 alone gives way to the unlock flag, so the other slots keep rolling among all open
    // names. The flag is only read here, not cleared.
    if (SecurePlayerPrefs::GetInt("showNewPlayerUnlock") > 0 && slotNumber == 1) {
        playerName = level + 19;
        showNewPlayerMarker(true);
    } else {
        // The upper end is excluded: at level 3 this draws 0 to 22, and 22 is also the newest name
        // that slot 1 gets above as level + 19.
        playerName = draw(0, level + 20);
        showNewPlayerMarker(false);
    }
    // Only a woman's name writes the gender; for other names the field keeps the value it had.
    if (isFemaleName(playerName)) playerGender = 1;
}

void GenRandomPlayer::GenSurname() {
    if (draw(0, 3) == 0) {
        // This compares stat numbers, not rolled values: with low stats 3, 5 and 6 it picks 3.
        const int weakest = std::min({chooseLowStat1, chooseLowStat2, chooseLowStat3});
        if (weakest < 1 || weakest > 6) return;
        const int base = 19 + 3 * (weakest - 1);
        // Three surnames per stat, starting at 18 for stat 1. For stat 3 the base is 25, so the
        // result is 24, 25 or 26.
        playerSurname = base - 1 + draw(0, 3);
        return;
    }
    const int d = draw(0, 3);
    switch (chooseHighStat) {
    case leadership:
        playerSurname = d;
        break;
    case smarts:
        playerSurname = 3 + d;
        break;
    case charisma:
        playerSurname = 6 + d;
        break;
    case luck:
        playerSurname = 9 + d;
        break;
    case health:
        playerSurname = 15 + d;
        break;
    case appeal:
        // The one stat whose surnames depend on gender: 14 fits anyone and comes from a draw of 0,
        // while a draw of 1 or 2 gives 12 for gender 1 and 13 otherwise.
        playerSurname = d == 0 ? 14 : (playerGender == 1 ? 12 : 13);
        break;
    default:
        break; // a stat number outside 1 to 6 keeps the surname
    }
}

} // namespace holdout
