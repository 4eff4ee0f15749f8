// Applies its result through the wrapped result's own application; registration with the
// translation manager is the base's start.
#include "rules/MakeChanges.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void MakeChanges::describe(platform::TypeBuilder<MakeChanges>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("effect", &MakeChanges::effect);
    t.op("ExecuteEffect", &MakeChanges::ExecuteEffect);
}

void MakeChanges::ExecuteEffect() {
    effect.ExecuteEffect();
}

std::vector<std::string> MakeChanges::GetTranslatableContent() const {
    return effect.GetTranslatableContent();
}

} // namespace holdout
