// A premium recruit on the leader selection screen: two high stats, two medium, two low in a
// random order of stats, from higher ranges than an ordinary recruit; a given name from the
// premium part of the leader list that the player's level has unlocked (or the newest one); a
// surname that fits one of the two strong stats. Rolled once before its first frame.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "progression/RecruitCandidate.hpp"

namespace holdout {

class GenRandomPremiumPlayer final : public RecruitCandidate {
public:
    // --- designer fields (with the shared ones, in declaration order; see describe)
    int chooseHighStat1 = 0, chooseHighStat2 = 0;
    int chooseMidStat1 = 0, chooseMidStat2 = 0;
    int chooseLowStat1 = 0, chooseLowStat2 = 0;
    int playerCost = 0; // the price shown with the slot; spending is the scene's

    GenRandomPremiumPlayer();
    static void describe(platform::TypeBuilder<GenRandomPremiumPlayer>& t);

    // --- lifecycle
    void start() override;

    // --- generation steps, in the order start runs them
    void GenNewPremiumPlayer();
    void GenPremiumStats();
    void GenPremiumName();
    void GenPremiumSurname();

    // Whether given name `name` is a woman's in the premium part of the leader list.
    static bool isFemaleName(int name);

private:
    const char* generatorName() const override { return "GenRandomPremiumPlayer"; }
};

} // namespace holdout
