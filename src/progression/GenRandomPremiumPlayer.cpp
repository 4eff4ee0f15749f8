// The premium recruit's rolls. Premium names start at 50 of the leader list, one more opened per
// level; the odd ones from 51 to 69 are women's. Premium surnames come in threes per stat from 49.
#include "progression/GenRandomPremiumPlayer.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Rolls one premium candidate from a shuffled order of the six stats, taken in pairs: two high,
// two medium, two low. The stored level and an unlock flag decide the name, the name can set the
// gender, and the surname comes from one of the two high stats. The steps communicate through the
// candidate's fields, so the stat choices have to be stored before the stats and the surname are
// rolled. The constructor only sets the default ranges, where each band begins at the number the
// one below ends on.
GenRandomPremiumPlayer::GenRandomPremiumPlayer() {
    highStatValueMin = 75;
    highStatValueMax = 90;
    midStatValueMin = 60;
    midStatValueMax = 75;
    lowStatValueMin = 45;
    lowStatValueMax = 60;
}

void GenRandomPremiumPlayer::describe(platform::TypeBuilder<GenRandomPremiumPlayer>& t) {
    using G = GenRandomPremiumPlayer;
    // Inherited and own fields share one hand-kept list. Unlike the ordinary recruit's, it has a
    // cost and no slot number.
    t.field("chooseHighStat1", &G::chooseHighStat1)
        .field("chooseHighStat2", &G::chooseHighStat2)
        .field("chooseMidStat1", &G::chooseMidStat1)
        .field("chooseMidStat2", &G::chooseMidStat2)
        .field("chooseLowStat1", &G::chooseLowStat1)
        .field("chooseLowStat2", &G::chooseLowStat2)
        .field("highStatValueMin", &G::highStatValueMin)
        .field("highStatValueMax", &G::highStatValueMax)
        .field("midStatValueMin", &G::midStatValueMin)
        .field("midStatValueMax", &G::midStatValueMax)
        .field("lowStatValueMin", &G::lowStatValueMin)
        .field("lowStatValueMax", &G::lowStatValueMax)
        .field("statLeadership", &G::statLeadership)
        .field("statSmarts", &G::statSmarts)
        .field("statCharisma", &G::statCharisma)
        .field("statLuck", &G::statLuck)
        .field("statAppeal", &G::statAppeal)
        .field("statHealth", &G::statHealth)
        .field("playerName", &G::playerName)
        .field("playerSurname", &G::playerSurname)
        .field("playerGender", &G::playerGender)
        .field("playerDataObject", &G::playerDataObject)
        .field("textPlayerFullName", &G::textPlayerFullName)
        .field("playerPortrait", &G::playerPortrait)
        .field("newPlayerObject", &G::newPlayerObject)
        .field("textLeadership", &G::textLeadership)
        .field("textSmarts", &G::textSmarts)
        .field("textCharisma", &G::textCharisma)
        .field("textLuck", &G::textLuck)
        .field("textAppeal", &G::textAppeal)
        .field("textHealth", &G::textHealth)
        .field("sliderLeadership", &G::sliderLeadership)
        .field("sliderSmarts", &G::sliderSmarts)
        .field("sliderCharisma", &G::sliderCharisma)
        .field("sliderLuck", &G::sliderLuck)
        .field("sliderAppeal", &G::sliderAppeal)
        .field("sliderHealth", &G::sliderHealth)
        .field("playerCost", &G::playerCost)
        .field("valuesToChange", &G::valuesToChange)
        .field("statNumbersList", &G::statNumbersList);
    t.op("SaveCharacter", &G::SaveCharacter);
}

void GenRandomPremiumPlayer::start() {
    showNewPlayerMarker(false);
    GenNewPremiumPlayer();
}

void GenRandomPremiumPlayer::GenNewPremiumPlayer() {
    // The position in the shuffled order alone decides the strength, so the same six stat numbers
    // give a different profile with each order.
    std::array<int, 6> order = ShuffleStatOrder(statNumbersList);
    chooseHighStat1 = order[0];
    chooseHighStat2 = order[1];
    chooseMidStat1 = order[2];
    chooseMidStat2 = order[3];
    chooseLowStat1 = order[4];
    chooseLowStat2 = order[5];
    // The stats and the surname read the choices stored above. The last two calls follow all the
    // rolls, so that they work from a finished candidate.
    GenPremiumStats();
    GenPremiumName();
    GenPremiumSurname();
    SetValuesToChange();
    UpdateUI();
}

void GenRandomPremiumPlayer::GenPremiumStats() {
    // Fills in the low values before the four stronger stats are written over them; the two stats
    // left untouched are the low pair.
    SetAllStatsToLowValue();
    statByNumber(chooseHighStat1) = draw(highStatValueMin, highStatValueMax);
    statByNumber(chooseHighStat2) = draw(highStatValueMin, highStatValueMax);
    statByNumber(chooseMidStat1) = draw(midStatValueMin, midStatValueMax);
    statByNumber(chooseMidStat2) = draw(midStatValueMin, midStatValueMax);
}

bool GenRandomPremiumPlayer::isFemaleName(int name) {
    // Only odd numbers within the range count, so 51 is a woman's name while 52 and 71 are not.
    return name >= 51 && name <= 69 && name % 2 == 1;
}

void GenRandomPremiumPlayer::GenPremiumName() {
    const int level = storedLevel();
    // There is no slot test here, so while the flag is above 0 each premium candidate gets the
    // same newest name. This method does not clear the flag.
    if (SecurePlayerPrefs::GetInt("showNewPremiumPlayerUnlock") <= 0) {
        // The upper end is excluded: at level 3 the draw gives 50, 51 or 52, and 52 is the name
        // the other branch assigns as level + 49.
        playerName = draw(50, level + 50);
        showNewPlayerMarker(false);
    } else {
        playerName = level + 49;
        showNewPlayerMarker(true);
    }
    if (isFemaleName(playerName)) playerGender = 1;
}

void GenRandomPremiumPlayer::GenPremiumSurname() {
    // Yields 1 or 2, since the upper end is excluded, and so selects one of the two high stats.
    // The low stats and the gender play no part in a premium surname.
    const int k = draw(1, 3);
    const int d = draw(0, 3);
    const int stat = k == 1 ? chooseHighStat1 : chooseHighStat2;
    if (stat < 1 || stat > 6) return; // a stat number outside 1 to 6 keeps the surname
    // Three consecutive surnames belong to each stat: stat 1 has 49 to 51, stat 4 has 58 to 60 and
    // stat 6 has 64 to 66.
    playerSurname = 49 + 3 * (stat - 1) + d;
}

} // namespace holdout
