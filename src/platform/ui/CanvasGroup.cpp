// Subtree fades: the alpha is kept within 0..1 so a curve overshooting its keys cannot brighten
// a widget past its designed colour.
#include "platform/ui/CanvasGroup.hpp"

#include "platform/math/Math.hpp"

namespace holdout::platform {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.op("setAlpha", &CanvasGroup::setAlpha);
}

void CanvasGroup::setAlpha(float value) { alpha = math::clamp01(value); }

} // namespace holdout::platform
