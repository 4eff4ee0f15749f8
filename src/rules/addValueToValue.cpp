// Each entry reads its value when it runs and adds through the registry, so limits, store,
// change display and limit lists apply as to any change.
#include "rules/addValueToValue.hpp"

#include "platform/data/FieldCodec.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void addValueToValue::resultModifierForAddingValueToValue::describe(
    platform::Fields<resultModifierForAddingValueToValue>& f) {
    f.field("lArgument", &resultModifierForAddingValueToValue::lArgument)
        .field("multiplier", &resultModifierForAddingValueToValue::multiplier)
        .field("rArgument", &resultModifierForAddingValueToValue::rArgument);
}

void addValueToValue::describe(platform::TypeBuilder<addValueToValue>& t) {
    t.field("valuesToChange", &addValueToValue::valuesToChange);
    t.op("addValues", &addValueToValue::addValues);
}

void addValueToValue::addValues() {
    for (const auto& entry : valuesToChange) {
        EventScript::resultModifier rm;
        rm.modificationType = EventScript::E_ModificationType::add;
        rm.modifier = entry.lArgument;
        rm.valueAdd = valueManager::currentValue(entry.rArgument) * entry.multiplier;
        EventScript::executeValueChange(rm);
    }
}

} // namespace holdout
