// The value-rule checks of `holdout check`: what in the data of the change components, formulas
// and rule lists (changeValue and its obsolete forms, addValueToValue, setValueToValue,
// ValueMath, MakeChanges, ResultCheat, conditionalActionList) makes the engine fail or do
// nothing in play: a value type the scene has no script for, a formula without operations or
// with operators it skips, conditions that can never hold, entries that can never fire, and
// components no event list calls. Runs on a scene after its first frame, over the scene's
// components and those of every template (built as prototypes beside the scene).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"
#include "tools/QuestCheck.hpp"
#include "tools/WiringCheck.hpp"

namespace holdout::platform {
class Component;
class GameObject;
class World;
} // namespace holdout::platform

namespace holdout::tools {

class ValueRuleCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;

    // `limits` tells which value types the scene has a script for (and their limits).
    ValueRuleCheck(platform::World& world, std::string scene, QuestCheck::ValueLimits limits,
                   Report report);

    // The components of the scene; the number of findings.
    std::size_t checkScene();
    // The components of every template; the number of findings.
    std::size_t checkTemplates();

private:
    // Where a finding is written: a prefix that a field path below the component completes.
    struct Place {
        std::string file;     // the file, and the component's JSON path when it is known
        bool located = false; // whether `file` ends in the component's JSON path
        std::string subject;  // "ValueMath '/CampRules/Ration'"
        std::string at(const std::string& field) const;
    };

    void collectBindings();
    std::size_t checkComponent(platform::Component& c, const Place& place, bool inScene);
    std::size_t checkCalled(platform::Component& c, const Place& place, const char* operation,
                            bool inScene);
    std::size_t checkValueMath(platform::Component& c, const Place& place);
    std::size_t checkRuleList(platform::Component& c, const Place& place, bool inScene);
    // Value changes and conditions anywhere in the component's fields.
    std::size_t checkChangesAndConditions(platform::Component& c, const Place& place);
    std::size_t scriptMissing(valueDefinitions::values v, const Place& place,
                              const std::string& field, const std::string& consequence);
    void report(platform::LogLevel level, const std::string& text);

    platform::World& world_;
    std::string scene_;
    QuestCheck::ValueLimits limits_;
    Report report_;
    WiringCheck wiring_; // for the place of a scene component
    // Every bound call of the scene and the templates: target component and operation name.
    std::vector<std::pair<const platform::Component*, std::string>> calls_;
    bool bindingsCollected_ = false;
};

} // namespace holdout::tools
