// Wrapped condition lists, forwarded to EventScript's list test.
#include "rules/ConditionsAndEffects.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void ConditionsAndEffects::C_Conditions::describe(platform::Fields<C_Conditions>& f) {
    f.field("conditions", &C_Conditions::conditions);
}

bool ConditionsAndEffects::C_Conditions::AreConditionsMet() const {
    return EventScript::AreConditinsForResultMet(conditions);
}

// --- conditions -----------------------------------------------------------------------------

bool ConditionsAndEffects::AreConditionsMet(const C_Conditions* conditions) {
    return conditions ? conditions->AreConditionsMet() : true;
}

bool ConditionsAndEffects::AreConditionsMet(const C_Conditions& conditions) {
    return conditions.AreConditionsMet();
}

} // namespace holdout
