// The changes go one by one through the card's own value change, so a list here and the same
// list in a card's result change the values alike.
#include "rules/changeValue.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void changeValue::describe(platform::TypeBuilder<changeValue>& t) {
    t.field("valuesToChange", &changeValue::valuesToChange);
    t.op("ChangeValues", &changeValue::ChangeValues);
}

void changeValue::ChangeValues() {
    for (const auto& rm : valuesToChange)
        EventScript::executeValueChange(rm);
}

} // namespace holdout
