// Each entry becomes a set change of the card's kind, so limits and the change display apply.
#include "rules/setValue.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void setValue::describe(platform::TypeBuilder<setValue>& t) {
    t.field("valuesToChange", &setValue::valuesToChange);
    t.op("setValues", &setValue::setValues);
}

void setValue::setValues() {
    log::warning("(" + gameObject()->name +
                 "):'setValues()' is obsolete. Please use 'ChangeValues()' of the script "
                 "'changeValue' instead. 'setValues()' will be removed in future releases.");
    for (const auto& entry : valuesToChange) {
        EventScript::resultModifier rm;
        rm.modificationType = EventScript::E_ModificationType::set;
        rm.modifier = entry.modifier;
        rm.valueSet = entry.valueAdd; // the old record names the new value valueAdd
        EventScript::executeValueChange(rm);
    }
}

} // namespace holdout
