// An ordinary recruit on the leader selection screen: one high stat, two medium, three low in a
// random order of stats; a given name among those the player's level has unlocked (slot 1 can be
// given the newest one); a surname that fits the strongest stat, or now and then the weakest.
// Rolled once before its first frame; SaveCharacter makes the candidate the next leader.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "progression/RecruitCandidate.hpp"

namespace holdout {

class GenRandomPlayer final : public RecruitCandidate {
public:
    // --- designer fields (with the shared ones, in declaration order; see describe)
    int chooseHighStat = 0;
    int chooseMidStat1 = 0, chooseMidStat2 = 0;
    int chooseLowStat1 = 0, chooseLowStat2 = 0, chooseLowStat3 = 0;
    int slotNumber = 0;

    GenRandomPlayer();
    static void describe(platform::TypeBuilder<GenRandomPlayer>& t);

    // --- lifecycle
    void start() override;

    // --- generation steps, in the order start runs them
    void GenNewPlayer();
    void GenStats();
    void GenName();
    void GenSurname();

    // Whether given name `name` is a woman's in the ordinary part of the leader list.
    static bool isFemaleName(int name);

private:
    const char* generatorName() const override { return "GenRandomPlayer"; }
};

} // namespace holdout
