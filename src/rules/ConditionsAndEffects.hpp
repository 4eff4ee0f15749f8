// A component type without fields that gathers the static tests on wrapped condition lists, as
// conditional action lists, item consumption and quests hold them. Builds on EventScript's
// condition record and list test.
#pragma once

#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class ConditionsAndEffects : public platform::Component {
public:
    // A list of conditions as one designer record; it holds when every entry holds.
    struct C_Conditions {
        std::vector<EventScript::condition> conditions;

        bool AreConditionsMet() const;
        static void describe(platform::Fields<C_Conditions>& f);
    };

    static void describe(platform::TypeBuilder<ConditionsAndEffects>&) {}

    // --- conditions; an absent record is met
    static bool AreConditionsMet(const C_Conditions* conditions);
    static bool AreConditionsMet(const C_Conditions& conditions);
};

} // namespace holdout
