// The player's level and experience, which outlive every reign: experience turns into levels
// through a designer cost table, the level, the experience within it and all experience are kept
// in the secure store under the prefix's three keys, and an experience bar lags behind the real
// numbers so that a gain of several levels is shown level by level. One per scene; builds on
// SecurePlayerPrefs, valueManager (the optional copy of the level into a value) and C_Texts.
#pragma once

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/C_Texts.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class Image;
class Slider;
} // namespace platform

class DovelLevelUp final : public platform::Component {
public:
    // One row of the cost table: from `fromLevel` on (up to the next row's), a level costs
    // `xpCost`.
    struct C_XpPerLevel {
        int fromLevel = 0;
        int xpCost = 1000;
        static void describe(platform::Fields<C_XpPerLevel>& f);
    };
    struct C_LevelUpStats {
        float maxLevel = 999;
        std::vector<C_XpPerLevel> xpCosts;
        int actualLevel = 0;
        float XpNextLevel = 0;
        float XpAll = 0;
        float XpActual = 0; // gained since the last level-up, carry-over included
        static void describe(platform::Fields<C_LevelUpStats>& f);
    };
    struct C_LevelUpUiConfig {
        platform::Handle<platform::Slider> xpBar;
        platform::Handle<platform::Image> imageFill;
        float xpBarFillSpeed = 0.5f;         // bar fractions per second at the first frame's rate
        float levelIncreaseFillDelay = 0.1f; // seconds the full bar stays at each shown level-up
        C_Texts actualLevelNumber;
        C_Texts delayedUILevelNumber;
        static void describe(platform::Fields<C_LevelUpUiConfig>& f);
    };
    struct C_LevelUpEvents {
        platform::EventList OnXpIncrease;
        platform::EventList OnLevelUp;
        platform::EventList OnUiStartBarFilling;
        platform::EventList OnUiStopBarFilling;
        platform::EventList OnUiLevelUp;
        static void describe(platform::Fields<C_LevelUpEvents>& f);
    };
    struct C_ValueSave {
        bool saveToValue = false;
        valueDefinitions::values value = valueDefinitions::values::soldiers;
        static void describe(platform::Fields<C_ValueSave>& f);
    };

    // --- designer fields, in declaration order
    C_LevelUpStats stats;
    std::string prefsKey = "levelUp";
    C_LevelUpUiConfig uiConfig;
    C_LevelUpEvents events;
    C_ValueSave levelSave;
    float fillingPercentage = 0; // fraction of the bar shown now
    int uiLevelNumber = 0; // the level the bar has reached; behind actualLevel while it catches up

    static DovelLevelUp* instance();
    static void describe(platform::TypeBuilder<DovelLevelUp>& t);

    // --- lifecycle
    void awake() override;

    // --- experience (the only way in)
    void AddXp(float xp);

    // --- queries
    float getXpBarFilling() const { return fillingPercentage; }
    int getUiIncreasingLevelNumber() const { return uiLevelNumber; }
    // False when the cost table is empty: nothing can be looked up, so nothing is counted.
    bool inService() const { return !stats.xpCosts.empty(); }

    // --- the cost table
    // Reports the table's faults to the log; changes nothing.
    void TestXpCostList();
    float GetXpForNextLevel(int actLevel);

    // --- persistence (SecurePlayerPrefs, prefsKey + "_actualLevel", "_actualXp", "_allXp")
    void load();
    void save();

private:
    void computeLevelChange();
    void actualizeUI();
    platform::Task cyclicFillingComputations();
    // The level copied into the `levelSave` value once the values have registered (a frame
    // after waking), when the value holds another number: a level reached before the value
    // existed, or kept while the value was reset, gates the cards from the first reign on
    // rather than from the next experience.
    platform::Task copyLevelToValue();
    void saveLevelToValue();
    // XpActual / XpNextLevel kept to the bar (0 to 1); a full bar for a cost of 0 or less.
    float levelFraction() const;
    std::string key(const char* suffix) const { return prefsKey + suffix; }

    float uiTargetXpAll_ = 0;
    bool isFilling_ = false;
    float fillSpeed_ = 0;
};

} // namespace holdout
