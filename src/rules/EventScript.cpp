// The condition record's field declaration and the static list test, which hands the list to
// the scene's valueManager.
#include "rules/EventScript.hpp"

#include "platform/data/FieldCodec.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

using platform::Fields;

// --- field declarations ---------------------------------------------------------------------

void EventScript::condition::describe(Fields<condition>& f) {
    f.field("type", &condition::type)
        .field("value", &condition::value)
        .field("valueMin", &condition::valueMin)
        .field("valueMax", &condition::valueMax)
        .field("compareType", &condition::compareType)
        .field("rValue", &condition::rValue)
        .field("itemCompareType", &condition::itemCompareType)
        .field("item", &condition::item)
        .field("itemCmpValue", &condition::itemCmpValue)
        .field("gamedictionary_key", &condition::gamedictionary_key)
        .field("gamedictionary_comparer", &condition::gamedictionary_comparer);
}

// --- condition lists ------------------------------------------------------------------------

bool EventScript::AreConditinsForResultMet(const std::vector<condition>* cond) {
    return cond ? AreConditinsForResultMet(*cond) : true;
}

bool EventScript::AreConditinsForResultMet(const std::vector<condition>& cond) {
    if (cond.empty()) return true;
    // Without a registry no value script is registered, and a condition on a value without a
    // script is not met.
    const valueManager* registry = valueManager::instance();
    return registry && registry->AreConditinsForResultMet(cond);
}

} // namespace holdout
