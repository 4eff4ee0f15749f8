// Quest checks: conditions that can never hold, judged by the limits of their values, and
// titles and keys that clash.
#include "tools/QuestCheck.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/text/NumberFormat.hpp"
#include "records/QuestDefinition.hpp"

namespace holdout::tools {

namespace {

using Compare = Condition::E_ConditionCompareType;

// Finds quest conditions that cannot hold and quests whose names clash. For each quest, run passes
// both condition lists to checkConditions, which asks neverHolds for a reason and reports it with
// the file, the JSON path and the consequence. neverHolds compares a condition with the limits
// supplied by a callback, so it needs no quest and can be called on its own. The name check runs
// last, over all quests together, because a clash involves two of them. Null quests are skipped
// throughout.
std::string number(float v) {
    return platform::NumberFormat::general(v);
}

std::string name(valueDefinitions::values v) {
    return std::string(valueDefinitions::nameOf(v));
}

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether some left value in `l` and some right value in `r` compare as `type` asks.
bool comparable(Compare type, QuestCheck::Limits l, QuestCheck::Limits r) {
    switch (type) {
    // The most favourable pair decides: the largest left value against the smallest right one.
    // With 0 to 100 on the left and 100 to 200 on the right, 100 > 100 fails, so the comparison
    // can never hold, while greaterThanOrEqual still can.
    case Compare::greaterThan:
        return l.max > r.min;
    case Compare::greaterThanOrEqual:
        return l.max >= r.min;
    // The mirror case: the smallest left value against the largest right one.
    case Compare::lessThan:
        return l.min < r.max;
    case Compare::lessThanOrEqual:
        return l.min <= r.max;
    case Compare::equals:
    case Compare::equalsAsInt:
        // Two ranges share a value when each starts no later than the other ends: 0 to 10 and 10
        // to 20 meet at 10, while 0 to 10 and 11 to 20 do not meet.
        return l.min <= r.max && r.min <= l.max;
    }
    return false;
}

} // namespace

// The quests are held as plain pointers, so they must outlive this object.
QuestCheck::QuestCheck(std::vector<const QuestDefinition*> quests, ValueLimits limits,
                       FileOf fileOf, Report report)
    : quests_(std::move(quests)), limits_(std::move(limits)), fileOf_(std::move(fileOf)),
      report_(std::move(report)) {}

std::size_t QuestCheck::run() {
    std::size_t findings = 0;
    for (const QuestDefinition* quest : quests_) {
        if (!quest) continue;
        // Activation is an error because the quest is lost to the game; the fulfilment list below
        // gives only a warning, because card answers can still finish the quest.
        findings += checkConditions(*quest, quest->activatabilityConditions.conditions,
                                    "activatabilityConditions", platform::LogLevel::error,
                                    "the quest is never drawn");
        findings += checkConditions(*quest, quest->fullfilmentConditions.conditions,
                                    "fullfilmentConditions", platform::LogLevel::warning,
                                    "the quest is finished by card answers only");
    }
    return findings + checkNames();
}

std::size_t QuestCheck::checkConditions(const QuestDefinition& quest,
                                        const std::vector<Condition>& list,
                                        const std::string& field, platform::LogLevel level,
                                        const std::string& consequence) {
    std::size_t findings = 0;
    // Each condition is judged on its own, and its index goes into the JSON path, so a finding for
    // the second condition points at "conditions/1".
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string why = neverHolds(list[i], limits_);
        if (why.empty()) continue;
        report_(level, fileOf_(quest) + ": /" + field + "/conditions/" + std::to_string(i) +
                           ": can never hold (" + why + "); " + consequence);
        ++findings;
    }
    return findings;
}

// Returns the first reason found as text, and an empty string when nothing rules the condition
// out. An empty result therefore does not promise that the condition will ever hold in play.
std::string QuestCheck::neverHolds(const Condition& c, const ValueLimits& limits) {
    using Type = Condition::E_ConditionType;
    // Every condition looks its value's script up first: without one it never holds.
    const std::optional<Limits> subject = limits(c.value);
    if (!subject) return "the scene has no value script for '" + name(c.value) + "'";
    switch (c.type) {
    case Type::standard:
        // An inverted range contains no value, so it is reported as such before the limits are
        // considered.
        if (c.valueMin > c.valueMax)
            return "valueMin " + number(c.valueMin) + " is above valueMax " + number(c.valueMax);
        // Only a range wholly outside the limits is reported. With limits 0 to 100, a range of 120
        // to 150 fails, while 100 to 150 passes because 100 can still be reached.
        if (c.valueMax < subject->min || c.valueMin > subject->max)
            return name(c.value) + " between " + number(c.valueMin) + " and " + number(c.valueMax) +
                   " lies outside its limits " + number(subject->min) + " to " +
                   number(subject->max);
        return {};
    case Type::compareValues: {
        // The right-hand value needs a script as well, since its limits are the other half of the
        // comparison.
        const std::optional<Limits> right = limits(c.rValue);
        if (!right) return "the scene has no value script for '" + name(c.rValue) + "'";
        if (!comparable(c.compareType, *subject, *right))
            return name(c.value) + " (" + number(subject->min) + " to " + number(subject->max) +
                   ") is never " + platform::enumText(c.compareType) + " " + name(c.rValue) + " (" +
                   number(right->min) + " to " + number(right->max) + ")";
        return {};
    }
    case Type::items:
        // A count is never below zero.
        if ((c.itemCompareType == Condition::E_ItemCompareType::lessThan && c.itemCmpValue <= 0) ||
            (c.itemCompareType == Condition::E_ItemCompareType::equals && c.itemCmpValue < 0))
            return "an item count is never " + platform::enumText(c.itemCompareType) + " " +
                   std::to_string(c.itemCmpValue);
        return {};
    // Depends on texts known only during play, so the limits cannot rule it out.
    case Type::dictionaryEquals:
        return {};
    }
    return {};
}

std::size_t QuestCheck::checkNames() {
    std::size_t findings = 0;
    // Both maps keep the first quest seen under a name, because emplace leaves an existing entry
    // alone. Three quests with one title give two findings, each naming the first quest as the
    // other holder.
    std::map<std::string, const QuestDefinition*> titles, keys;
    for (const QuestDefinition* quest : quests_) {
        if (!quest) continue;
        if (auto [it, fresh] = titles.emplace(quest->questTitle, quest); !fresh) {
            report_(platform::LogLevel::error,
                    fileOf_(*quest) + ": /questTitle: the quest title '" + quest->questTitle +
                        "' is also the title of quest '" + it->second->key() + "'");
            ++findings;
        }
        // Keys are compared in lower case but reported as written, so "Hunt" and "hunt" clash and
        // the message shows both spellings.
        if (auto [it, fresh] = keys.emplace(lower(quest->key()), quest); !fresh) {
            report_(platform::LogLevel::error, fileOf_(*quest) + ": the quest key '" +
                                                   quest->key() + "' differs from the key '" +
                                                   it->second->key() + "' only in case");
            ++findings;
        }
    }
    return findings;
}

} // namespace holdout::tools
