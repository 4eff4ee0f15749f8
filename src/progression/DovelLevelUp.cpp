// Level-up: the cost table's checks and look-up, experience turned into levels, the three stored
// numbers, and the bar task that shows a gain level by level.
#include "progression/DovelLevelUp.hpp"

#include <algorithm>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void DovelLevelUp::C_XpPerLevel::describe(platform::Fields<C_XpPerLevel>& f) {
    f.field("fromLevel", &C_XpPerLevel::fromLevel).field("xpCost", &C_XpPerLevel::xpCost);
}

void DovelLevelUp::C_LevelUpStats::describe(platform::Fields<C_LevelUpStats>& f) {
    f.field("maxLevel", &C_LevelUpStats::maxLevel)
        .field("xpCosts", &C_LevelUpStats::xpCosts)
        .field("actualLevel", &C_LevelUpStats::actualLevel)
        .field("XpNextLevel", &C_LevelUpStats::XpNextLevel)
        .field("XpAll", &C_LevelUpStats::XpAll)
        .field("XpActual", &C_LevelUpStats::XpActual);
}

void DovelLevelUp::C_LevelUpUiConfig::describe(platform::Fields<C_LevelUpUiConfig>& f) {
    f.field("xpBar", &C_LevelUpUiConfig::xpBar)
        .field("imageFill", &C_LevelUpUiConfig::imageFill)
        .field("xpBarFillSpeed", &C_LevelUpUiConfig::xpBarFillSpeed)
        .field("levelIncreaseFillDelay", &C_LevelUpUiConfig::levelIncreaseFillDelay)
        .field("actualLevelNumber", &C_LevelUpUiConfig::actualLevelNumber)
        .field("delayedUILevelNumber", &C_LevelUpUiConfig::delayedUILevelNumber);
}

void DovelLevelUp::C_LevelUpEvents::describe(platform::Fields<C_LevelUpEvents>& f) {
    f.field("OnXpIncrease", &C_LevelUpEvents::OnXpIncrease)
        .field("OnLevelUp", &C_LevelUpEvents::OnLevelUp)
        .field("OnUiStartBarFilling", &C_LevelUpEvents::OnUiStartBarFilling)
        .field("OnUiStopBarFilling", &C_LevelUpEvents::OnUiStopBarFilling)
        .field("OnUiLevelUp", &C_LevelUpEvents::OnUiLevelUp);
}

void DovelLevelUp::C_ValueSave::describe(platform::Fields<C_ValueSave>& f) {
    f.field("saveToValue", &C_ValueSave::saveToValue).field("value", &C_ValueSave::value);
}

// Gives the component that awake registered for the current world; one that is out of service
// never registers itself, so callers must expect null.
DovelLevelUp* DovelLevelUp::instance() {
    return platform::World::currentInstance<DovelLevelUp>();
}

// Besides the fields, AddXp is published by name as an operation.
void DovelLevelUp::describe(platform::TypeBuilder<DovelLevelUp>& t) {
    t.field("stats", &DovelLevelUp::stats)
        .field("prefsKey", &DovelLevelUp::prefsKey)
        .field("uiConfig", &DovelLevelUp::uiConfig)
        .field("events", &DovelLevelUp::events)
        .field("levelSave", &DovelLevelUp::levelSave)
        .field("fillingPercentage", &DovelLevelUp::fillingPercentage)
        .field("uiLevelNumber", &DovelLevelUp::uiLevelNumber);
    t.op("AddXp", &DovelLevelUp::AddXp);
}

// --- lifecycle ------------------------------------------------------------------------------

void DovelLevelUp::awake() {
    // The stored level has to be known before its price can be looked up below.
    load();
    // Only reports problems in the table; it changes nothing and does not stop the waking.
    TestXpCostList();
    // Without a cost table no level can be priced: the component stays out of service.
    if (!inService()) return;
    // The price of the next level is not stored but derived from the table, so an edited table
    // takes effect for an existing level at the next start.
    stats.XpNextLevel = GetXpForNextLevel(stats.actualLevel);
    uiLevelNumber = stats.actualLevel;
    startTask(cyclicFillingComputations());
    if (levelSave.saveToValue) startTask(copyLevelToValue());
    // Registered last, so whoever finds the instance gets one whose level and price are set.
    world()->setInstance(this);
}

// Waits a frame before writing, which gives the values time to register with the valueManager; a
// look-up made during awake could come too early.
platform::Task DovelLevelUp::copyLevelToValue() {
    co_await platform::nextFrame();
    saveLevelToValue();
}

// Brings the game value in line with the loaded level. An equal value is left alone, so setValue
// is not called without a change; a missing manager or value is passed over silently.
void DovelLevelUp::saveLevelToValue() {
    if (!levelSave.saveToValue) return;
    if (auto* values = valueManager::instance())
        if (ValueScript* vs = values->getFirstFittingValue(levelSave.value))
            if (vs->value != static_cast<float>(stats.actualLevel))
                vs->setValue(static_cast<float>(stats.actualLevel));
}

// --- experience -----------------------------------------------------------------------------

void DovelLevelUp::AddXp(float xp) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts;
    // a NaN added to the totals would stay there for good.
    if (!(xp > 0) || !inService()) return;
    stats.XpAll += xp;
    stats.XpActual += xp;
    // Levels are settled before saving, so the store never receives experience that still has to
    // be turned into a level. OnXpIncrease comes last, after any OnLevelUp, when the new numbers
    // are already stored.
    computeLevelChange();
    save();
    events.OnXpIncrease.invoke();
}

// Pays for levels out of XpActual until the rest no longer covers the next price. With rows (from
// 0, cost 100) and (from 2, cost 150), 260 points at level 1 pay 100 for level 2, then 150 for
// level 3, and 10 remain. XpAll is untouched.
void DovelLevelUp::computeLevelChange() {
    // The level stops at maxLevel; compared as "below" rather than "not equal" so that a maxLevel
    // that is not a whole number, or a stored level above it, cannot keep a free level going for
    // ever when a cost of 0 or less is configured.
    while (stats.XpActual >= stats.XpNextLevel &&
           static_cast<float>(stats.actualLevel) < stats.maxLevel) {
        stats.actualLevel += 1;
        stats.XpActual -= stats.XpNextLevel;
        // Invoked once for each level gained, so a gain across three levels calls it three times.
        events.OnLevelUp.invoke();
        stats.XpNextLevel = GetXpForNextLevel(stats.actualLevel);
    }
}

// --- the cost table -------------------------------------------------------------------------

void DovelLevelUp::TestXpCostList() {
    const std::string object = gameObject() ? gameObject()->name : std::string();
    const auto& costs = stats.xpCosts;
    if (costs.empty()) {
        log::error("The xp cost list for levelling up contains no elements (" + object + ").");
        return;
    }
    // A first row at level 0 guarantees that every level from 0 up has a row starting at or below
    // it.
    if (costs.front().fromLevel != 0) {
        log::error(
            "The xp cost list for levelling up doesn't contain a cost definition from level 0 on. "
            "Please supply xp costs from level 0 in the first element (" +
            object + ").");
        return;
    }
    // Starting at -1 lets a first row with level 0 pass the order check, and a first cost of 0
    // draws only the warning about costs of 0 or less.
    int previousLevel = -1, previousCost = -1;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const auto& row = costs[i];
        const std::string at = std::to_string(i);
        // Equal start levels are reported too: in an otherwise sorted table the look-up picks the
        // later of the two rows, and the earlier one is never used.
        if (previousLevel >= row.fromLevel)
            log::warning("The xp cost list is not sorted nicely. It decreases/stays from " +
                         std::to_string(previousLevel) + " to " + std::to_string(row.fromLevel) +
                         " at index " + at + " (" + object + ").");
        if (row.xpCost <= 0)
            log::warning("The xp cost is <= 0. At index " + at + " (" + object + ").");
        if (row.xpCost < previousCost)
            log::warning("The xp cost list is configured strange. The xp cost decreases from " +
                         std::to_string(previousCost) + " to " + std::to_string(row.xpCost) +
                         " at index " + at + " (" + object + ").");
        previousLevel = row.fromLevel;
        previousCost = row.xpCost;
    }
}

// Takes the row just before the first one that starts above the level, which relies on ascending
// rows. With rows from 0, 5 and 10, level 7 stops at the row from 10 and uses the one from 5;
// level 12 finds no higher row and keeps the last.
float DovelLevelUp::GetXpForNextLevel(int actLevel) {
    const auto& costs = stats.xpCosts;
    if (costs.empty()) return 0;
    std::size_t row = costs.size() - 1;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (costs[i].fromLevel > actLevel) {
            // A level below the very first row has no row before it and uses that first row.
            row = i == 0 ? 0 : i - 1;
            break;
        }
    }
    float cost = static_cast<float>(costs[row].xpCost);
    // The cost is still returned; computeLevelChange and levelFraction both cope with a price of 0
    // or less.
    if (cost <= 0) log::error("XP cost for level up <= 0.");
    return cost;
}

// --- persistence ----------------------------------------------------------------------------

void DovelLevelUp::load() {
    // key() builds the three store names from suffixes; save must use the same ones.
    stats.actualLevel = SecurePlayerPrefs::GetInt(key("_actualLevel"));
    stats.XpActual = SecurePlayerPrefs::GetFloat(key("_actualXp"));
    stats.XpAll = SecurePlayerPrefs::GetFloat(key("_allXp"));
    // Levels count from 1. A stored level of 0 or less becomes 1 and is written back at once,
    // while the experience read above is kept.
    if (stats.actualLevel <= 0) {
        stats.actualLevel = 1;
        SecurePlayerPrefs::SetInt(key("_actualLevel"), 1);
    }
}

// Writes the three numbers together, then passes the level on to the game value when that is
// configured.
void DovelLevelUp::save() {
    SecurePlayerPrefs::SetInt(key("_actualLevel"), stats.actualLevel);
    SecurePlayerPrefs::SetFloat(key("_actualXp"), stats.XpActual);
    SecurePlayerPrefs::SetFloat(key("_allXp"), stats.XpAll);
    if (!levelSave.saveToValue) return;
    if (auto* values = valueManager::instance())
        if (ValueScript* vs = values->getFirstFittingValue(levelSave.value))
            vs->setValue(static_cast<float>(stats.actualLevel));
}

// --- the bar --------------------------------------------------------------------------------

float DovelLevelUp::levelFraction() const {
    // A cost of 0 or less (reported at its look-up) is a level that is always complete; at the
    // highest level the experience grows past the cost and the bar stays full.
    if (!(stats.XpNextLevel > 0)) return 1;
    // With 50 of 200 points the bar stands at 0.25.
    return std::clamp(stats.XpActual / stats.XpNextLevel, 0.0f, 1.0f);
}

// Slider and image are each optional and show the same fraction. The actual level number jumps at
// once, while the delayed one follows the bar's animation.
void DovelLevelUp::actualizeUI() {
    if (auto* slider = uiConfig.xpBar.get()) slider->setValue(fillingPercentage);
    if (auto* image = uiConfig.imageFill.get()) image->setFillAmount(fillingPercentage);
    uiConfig.actualLevelNumber.text(std::to_string(stats.actualLevel));
    uiConfig.delayedUILevelNumber.text(std::to_string(uiLevelNumber));
}

// Lets the bar run after the experience. uiTargetXpAll_ is the total the bar has already shown; it
// starts at the loaded total, so only gains made later are animated.
platform::Task DovelLevelUp::cyclicFillingComputations() {
    uiLevelNumber = stats.actualLevel;
    uiTargetXpAll_ = stats.XpAll;
    fillingPercentage = levelFraction();
    isFilling_ = false;
    // The step is a share of the bar per frame: a speed of 0.5 and a frame of 0.02 seconds give
    // 0.01, about 100 frames for a full bar.
    fillSpeed_ = uiConfig.xpBarFillSpeed * world()->time().deltaTime();
    for (;;) {
        // A component woken before the first frame has passed sees a frame of no length: the step
        // is taken from the first frame that has one, or the bar would never move.
        if (!(fillSpeed_ > 0)) fillSpeed_ = uiConfig.xpBarFillSpeed * world()->time().deltaTime();
        // Compares the overall total because XpActual shrinks at a level-up and could hide a gain.
        if (stats.XpAll > uiTargetXpAll_) {
            // Start is announced once per run; a gain that arrives while the bar is moving only
            // prolongs the run.
            if (!isFilling_) {
                isFilling_ = true;
                events.OnUiStartBarFilling.invoke();
            }
            // While the shown level lags behind, the bar fills completely instead of stopping at
            // the current fraction. From level 2 to 4 it fills twice, then runs up to the
            // remainder.
            if (uiLevelNumber < stats.actualLevel) {
                fillingPercentage += fillSpeed_;
                if (fillingPercentage >= 1) {
                    uiLevelNumber += 1;
                    events.OnUiLevelUp.invoke();
                    // Pinned to 1 and drawn before the wait, so the full bar stays visible for the
                    // delay without overshooting.
                    fillingPercentage = 1;
                    actualizeUI();
                    co_await platform::seconds(uiConfig.levelIncreaseFillDelay);
                    fillingPercentage = 0;
                    actualizeUI();
                    co_await platform::nextFrame();
                    // The bar was already drawn and a frame awaited here, so the common end of the
                    // loop is skipped.
                    continue;
                }
            } else {
                fillingPercentage += fillSpeed_;
                // Read anew each frame, since AddXp may raise the target while the bar is moving.
                const float target = levelFraction();
                if (fillingPercentage >= target) {
                    fillingPercentage = target;
                    // Marks the total as shown; the next pass then finds nothing to catch up with
                    // and announces the stop, unless more experience has arrived.
                    uiTargetXpAll_ = stats.XpAll;
                }
            }
        } else if (isFilling_) {
            isFilling_ = false;
            events.OnUiStopBarFilling.invoke();
        }
        // Runs in idle frames too, so the level numbers stay current without a call from outside.
        actualizeUI();
        co_await platform::nextFrame();
    }
}

} // namespace holdout
