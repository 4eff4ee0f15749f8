// A component type without fields that gathers the static operations on wrapped condition lists
// and wrapped results, as conditional action lists, change components, item consumption and
// quests hold them. Builds on EventScript's condition list test and result application.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class ConditionsAndEffects final : public platform::Component {
public:
    // A list of conditions as one designer record; it holds when every entry holds.
    struct C_Conditions {
        std::vector<EventScript::condition> conditions;

        bool AreConditionsMet() const;
        static void describe(platform::Fields<C_Conditions>& f);
    };

    // A result as one designer record, applied outside a card: the follow-up card is never
    // touched, and there are no despawn changes or card event lists.
    struct C_Changes {
        EventScript::result result;

        // Not const: a randomConditions result rewrites the bounds of its own conditions.
        void ExecuteEffect();
        std::vector<std::string> GetTranslatableContent() const;
        static void describe(platform::Fields<C_Changes>& f);
    };

    static void describe(platform::TypeBuilder<ConditionsAndEffects>&) {}

    // --- conditions; an absent record is met
    static bool AreConditionsMet(const C_Conditions* conditions);
    static bool AreConditionsMet(const C_Conditions& conditions);

    // --- effects
    static void ComputeEffects(C_Changes& changes);
};

} // namespace holdout
