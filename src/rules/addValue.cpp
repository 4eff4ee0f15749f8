// Warns on every call, since the scene should move to changeValue, then changes the values as
// changeValue does.
#include "rules/addValue.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void addValue::describe(platform::TypeBuilder<addValue>& t) {
    t.field("valuesToChange", &addValue::valuesToChange);
    t.op("addValues", &addValue::addValues);
}

void addValue::addValues() {
    log::warning("(" + gameObject()->name +
                 "):'addValues()' is obsolete. Please use 'ChangeValues()' of the script "
                 "'changeValue' instead. 'addValues()' will be removed in future releases.");
    for (const auto& rm : valuesToChange)
        EventScript::executeValueChange(rm);
}

} // namespace holdout
