// Wrapped condition lists and wrapped results, forwarded to EventScript's list test and to its
// result application without the follow-up card.
#include "rules/ConditionsAndEffects.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void ConditionsAndEffects::C_Conditions::describe(platform::Fields<C_Conditions>& f) {
    f.field("conditions", &C_Conditions::conditions);
}

void ConditionsAndEffects::C_Changes::describe(platform::Fields<C_Changes>& f) {
    f.field("result", &C_Changes::result);
}

bool ConditionsAndEffects::C_Conditions::AreConditionsMet() const {
    // The list is tested against the scene's own registry, as there is no parameter to pass
    // another one.
    return EventScript::AreConditinsForResultMet(conditions);
}

// --- conditions -----------------------------------------------------------------------------

bool ConditionsAndEffects::AreConditionsMet(const C_Conditions* conditions) {
    return conditions ? conditions->AreConditionsMet() : true;
}

bool ConditionsAndEffects::AreConditionsMet(const C_Conditions& conditions) {
    return conditions.AreConditionsMet();
}

// --- effects --------------------------------------------------------------------------------

void ConditionsAndEffects::C_Changes::ExecuteEffect() {
    // With `false` the chosen group's value changes and extras are applied, but its followUpCard
    // is not written, so a follow-up already pending in the deck stays.
    EventScript::ComputeResultTypeDependant(result, false);
}

std::vector<std::string> ConditionsAndEffects::C_Changes::GetTranslatableContent() const {
    // Returns the texts of all the result's groups, whichever of them its type would apply.
    return result.GetTranslatableContent();
}

void ConditionsAndEffects::ComputeEffects(C_Changes& changes) {
    // Takes the record by reference because applying it may redraw condition bounds inside it; a
    // copy would lose them.
    changes.ExecuteEffect();
}

} // namespace holdout
