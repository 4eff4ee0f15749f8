// Each entry reads its source when it runs and sets through the registry (limiter, store,
// change display and limit lists as for any set).
#include "rules/setValueToValue.hpp"

#include "platform/data/FieldCodec.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void setValueToValue::resultModifierForSettingValueToValue::describe(
    platform::Fields<resultModifierForSettingValueToValue>& f) {
    f.field("valueToChange", &resultModifierForSettingValueToValue::valueToChange)
        .field("changeValueTo", &resultModifierForSettingValueToValue::changeValueTo);
}

void setValueToValue::describe(platform::TypeBuilder<setValueToValue>& t) {
    t.field("valuesToChange", &setValueToValue::valuesToChange);
    t.op("setValues", &setValueToValue::setValues);
}

void setValueToValue::setValues() {
    for (const auto& entry : valuesToChange) {
        EventScript::resultModifier rm;
        rm.modificationType = EventScript::E_ModificationType::set;
        rm.modifier = entry.valueToChange;
        rm.valueSet = valueManager::currentValue(entry.changeValueTo);
        EventScript::executeValueChange(rm);
    }
}

} // namespace holdout
