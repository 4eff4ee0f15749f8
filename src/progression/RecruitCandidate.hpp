// What the two recruit generators share: the six rolled stats, the leader-list indices of the
// candidate's name, surname and gender, the slot's widgets and the nine value changes that make
// the candidate the next leader. GenRandomPlayer and GenRandomPremiumPlayer decide how the stats
// and the name are rolled. Builds on PlayerData, EventScript's value changes and the World's
// shared random source.
#pragma once

#include <array>
#include <vector>

#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

namespace platform {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace platform

class PlayerData;

class RecruitCandidate : public platform::Component {
public:
    // Stats are numbered 1 to 6; any number outside 1 to 5 is health.
    enum Stat : int { leadership = 1, smarts = 2, charisma = 3, luck = 4, appeal = 5, health = 6 };

    // --- designer fields shared by both generators (each lists them in its own order)
    int highStatValueMin = 0, highStatValueMax = 0;
    int midStatValueMin = 0, midStatValueMax = 0;
    int lowStatValueMin = 0, lowStatValueMax = 0;
    int statLeadership = 0, statSmarts = 0, statCharisma = 0, statLuck = 0, statAppeal = 0,
        statHealth = 0;
    int playerName = 0, playerSurname = 0, playerGender = 0;
    platform::Handle<platform::GameObject> playerDataObject;
    platform::Handle<platform::Text> textPlayerFullName;
    platform::Handle<platform::Image> playerPortrait;
    platform::Handle<platform::GameObject> newPlayerObject;
    platform::Handle<platform::Text> textLeadership, textSmarts, textCharisma, textLuck, textAppeal,
        textHealth;
    platform::Handle<platform::Slider> sliderLeadership, sliderSmarts, sliderCharisma, sliderLuck,
        sliderAppeal, sliderHealth;
    std::vector<EventScript::resultModifier> valuesToChange;
    std::vector<int> statNumbersList{0, 1, 2, 3, 4, 5};

    // --- bindable operations
    // Applies the nine value changes: the six stats, then name, surname and gender indices.
    void SaveCharacter();

    // --- generation steps
    // Shuffles `a` (six entries) in place, from the last position down, and returns the stat
    // number (entry + 1) that lands at each position.
    std::array<int, 6> ShuffleStatOrder(std::vector<int>& a);
    void SetAllStatsToLowValue();
    void SetValuesToChange();
    void UpdateUI();

    // --- queries
    int& statByNumber(int stat);
    // The integer under "levelUp_actualLevel": the player's level (0 before any is stored).
    static int storedLevel();

protected:
    // A draw from min (included) to max (excluded) from the World's shared generator.
    int draw(int min, int maxExclusive);
    void showNewPlayerMarker(bool shown);
    const PlayerData* playerData() const;
    // The name the generator logs its warnings under.
    virtual const char* generatorName() const = 0;
};

} // namespace holdout
