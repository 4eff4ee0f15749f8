// The field of ButtonPressed; the pointer router sets it.
#include "scene/ButtonPressed.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void ButtonPressed::describe(platform::TypeBuilder<ButtonPressed>& t) {
    t.field("ispressed", &ButtonPressed::ispressed);
}

} // namespace holdout
