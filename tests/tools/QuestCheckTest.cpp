// Quest checks: which conditions can never hold by the limits of their values, and quests whose
// titles or keys clash. Quests are built in code; soldiers and resources have scripts with the
// limits 0 to 100, health 0 to 50, no other value has one.
#include <gtest/gtest.h>

#include "records/QuestDefinition.hpp"
#include "tools/QuestCheck.hpp"

using namespace holdout;
using holdout::tools::QuestCheck;
using V = valueDefinitions::values;

namespace {

// Stands in for the scene's value scripts. An empty result means that the scene has no script for
// the value, which neverHolds reports as a reason of its own.
std::optional<QuestCheck::Limits> limits(V v) {
    if (v == V::soldiers || v == V::resources) return QuestCheck::Limits{0, 100};
    if (v == V::health) return QuestCheck::Limits{0, 50};
    return std::nullopt;
}

// Leaves the type at its default, which the cases below rely on being the test of a value against
// the range valueMin to valueMax.
Condition standard(V v, float min, float max) {
    Condition c;
    c.value = v;
    c.valueMin = min;
    c.valueMax = max;
    return c;
}

// Reads as "left type right", so compare(health, greaterThan, soldiers) asks for health above
// soldiers.
Condition compare(V left, Condition::E_ConditionCompareType type, V right) {
    Condition c;
    c.type = Condition::E_ConditionType::compareValues;
    c.value = left;
    c.compareType = type;
    c.rValue = right;
    return c;
}

// Soldiers has limits, so the missing script reported for elders cannot take the place of the item
// comparison under test.
Condition count(Condition::E_ItemCompareType type, int n) {
    Condition c;
    c.type = Condition::E_ConditionType::items;
    c.value = V::soldiers; // the lookup every condition makes first
    c.itemCompareType = type;
    c.itemCmpValue = n;
    return c;
}

} // namespace

TEST(QuestCheck, ConditionsThatCanNeverHoldByTheirValuesLimits) {
    using C = Condition::E_ConditionCompareType;
    using I = Condition::E_ItemCompareType;
    struct Case {
        Condition condition;
        std::string why; // empty: it can hold
    };
    // The ranges are tested at their edges: 100 to 120 still meets the limits at 100, while 101 to
    // 120 does not. 60 to 40 lies within the limits but is upside down, so no value fits it. For
    // two values it is enough that one pair fits: health 50 is above soldiers 0. An item count has
    // no upper limit, so greaterThan 1000 can hold, but it is never below 0, so lessThan 1 can
    // hold (at 0) and lessThan 0 cannot.
    const std::vector<Case> cases{
        {standard(V::soldiers, 90, 100), ""},
        {standard(V::soldiers, 100, 120), ""},
        {standard(V::soldiers, 101, 120),
         "soldiers between 101 and 120 lies outside its limits 0 to 100"},
        {standard(V::soldiers, -10, -0.5f),
         "soldiers between -10 and -0.5 lies outside its limits 0 to 100"},
        {standard(V::soldiers, 60, 40), "valueMin 60 is above valueMax 40"},
        {standard(V::elders, 0, 100), "the scene has no value script for 'elders'"},
        {compare(V::health, C::greaterThan, V::soldiers), ""},
        {compare(V::health, C::greaterThan, V::elders),
         "the scene has no value script for 'elders'"},
        {compare(V::soldiers, C::lessThanOrEqual, V::health), ""},
        {count(I::lessThan, 0), "an item count is never lessThan 0"},
        {count(I::lessThan, 1), ""},
        {count(I::equals, -1), "an item count is never equals -1"},
        {count(I::greaterThan, 1000), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestCheck::neverHolds(c.condition, limits), c.why)
            << platform::enumText(c.condition.type) << " " << c.condition.valueMin << " "
            << c.condition.valueMax;
    // Ranges that no value of the pair can meet.
    Condition never = compare(V::health, C::greaterThanOrEqual, V::soldiers);
    // The shared limits of health and soldiers both start at 0, so some pair always fits. These
    // ranges lie apart: the highest health, 10, is still below the fewest soldiers, 20.
    EXPECT_EQ(
        QuestCheck::neverHolds(
            never,
            [](V v) -> std::optional<QuestCheck::Limits> {
                return v == V::health ? QuestCheck::Limits{0, 10} : QuestCheck::Limits{20, 30};
            }),
        "health (0 to 10) is never greaterThanOrEqual soldiers (20 to 30)");
}

TEST(QuestCheck, ActivationIsAnErrorFulfilmentAWarningAndClashingNamesAreErrors) {
    QuestDefinition radio, Radio, coast;
    radio.assetName = "radio";
    Radio.assetName = "Radio";
    coast.assetName = "coast";
    // Each clash is kept to one pair: radio and Radio have keys that differ only in case but
    // different titles, while radio and coast share a title but have unlike keys.
    radio.questTitle = "quest_radio";
    Radio.questTitle = "quest_radio_again";
    coast.questTitle = "quest_radio";
    coast.activatabilityConditions.conditions = {standard(V::health, 60, 70)};
    // The first condition can hold, so the finding has to point at index 1, which shows that the
    // path gives the place in the list.
    coast.fullfilmentConditions.conditions = {standard(V::soldiers, 0, 10),
                                              standard(V::health, 80, 90)};
    std::vector<std::pair<platform::LogLevel, std::string>> found;
    // The check is given pointers to the local quests and a callback that fills `found`, so both
    // have to outlive run().
    QuestCheck check(
        {&radio, &Radio, &coast}, limits,
        [](const QuestDefinition& q) { return "assets/quests/" + q.key() + ".json"; },
        [&](platform::LogLevel level, const std::string& text) {
            found.emplace_back(level, text);
        });
    EXPECT_EQ(check.run(), 4u);
    using L = platform::LogLevel;
    // The order is part of the expectation: findings on conditions first, then clashing keys, then
    // clashing titles. A clash is reported once, at the later quest of the list, and names the
    // earlier one.
    EXPECT_EQ(found,
              (std::vector<std::pair<L, std::string>>{
                  {L::error, "assets/quests/coast.json: /activatabilityConditions/conditions/0: "
                             "can never hold (health between 60 and 70 lies outside its limits "
                             "0 to 50); the quest is never drawn"},
                  {L::warning, "assets/quests/coast.json: /fullfilmentConditions/conditions/1: "
                               "can never hold (health between 80 and 90 lies outside its "
                               "limits 0 to 50); the quest is finished by card answers only"},
                  {L::error, "assets/quests/Radio.json: the quest key 'Radio' differs from the "
                             "key 'radio' only in case"},
                  {L::error, "assets/quests/coast.json: /questTitle: the quest title "
                             "'quest_radio' is also the title of quest 'radio'"}}));
}
