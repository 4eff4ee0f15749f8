// The result is applied as a wrapped result always is: its group chosen now, no follow-up card.
#include "rules/ResultCheat.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void ResultCheat::describe(platform::TypeBuilder<ResultCheat>& t) {
    t.field("changes", &ResultCheat::changes);
    t.op("addCheats", &ResultCheat::addCheats);
}

void ResultCheat::addCheats() {
    changes.ExecuteEffect();
}

} // namespace holdout
