// Designer checks of a game's quests, for holdout check: quests whose activation conditions can
// never hold (a range outside its value's limits, a value the scene has no script for, a count
// below zero), so they are never drawn; fulfilment conditions that can never hold (the quest is
// then finished by cards only); and quests the player could not tell apart (the same title, or
// keys that differ only in case, which a case-folding file system would merge).
// Builds on the quest catalog (QuestDefinition) and the value limits of a built scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"
#include "rules/Condition.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {
class QuestDefinition;
}

namespace holdout::tools {

class QuestCheck {
public:
    // Told each finding as "<file>: <JSON path>: <what>".
    using Report = std::function<void(platform::LogLevel, const std::string&)>;
    struct Limits {
        float min = 0;
        float max = 0;
    };
    // The limits of a value's script in the scene; nullopt when the scene has none.
    using ValueLimits = std::function<std::optional<Limits>(valueDefinitions::values)>;
    // The file a quest is read from, as it should be named in a finding.
    using FileOf = std::function<std::string(const QuestDefinition&)>;

    QuestCheck(std::vector<const QuestDefinition*> quests, ValueLimits limits, FileOf fileOf,
               Report report);

    // Every check; the number of findings. Activation that never holds and names that clash
    // are errors, fulfilment that never holds is a warning.
    std::size_t run();

    // Why `condition` can never hold with these limits; empty when it can (or when only the
    // game's state can tell, as for dictionary texts).
    static std::string neverHolds(const Condition& condition, const ValueLimits& limits);

private:
    std::size_t checkConditions(const QuestDefinition& quest, const std::vector<Condition>& list,
                                const std::string& field, platform::LogLevel level,
                                const std::string& consequence);
    std::size_t checkNames();

    std::vector<const QuestDefinition*> quests_;
    ValueLimits limits_;
    FileOf fileOf_;
    Report report_;
};

} // namespace holdout::tools
