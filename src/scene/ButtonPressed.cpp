// The designer field of ButtonPressed. The pointer router sets and clears it through the pointer
// handler's calls, before the frame's updates read it.
#include "scene/ButtonPressed.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void ButtonPressed::describe(platform::TypeBuilder<ButtonPressed>& t) {
    t.field("ispressed", &ButtonPressed::ispressed);
}

} // namespace holdout
