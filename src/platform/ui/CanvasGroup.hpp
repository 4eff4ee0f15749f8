// A fade over a whole widget subtree: every graphic at or below this object is drawn with its
// alpha multiplied by `alpha` (and by the alphas of enclosing groups). Animations fade panels
// and cards through it without touching the designers' colours. Builds on the world's Component.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f; // 0 invisible, 1 as designed

    static void describe(TypeBuilder<CanvasGroup>& t);

    // --- bindable operations
    void setAlpha(float value);
};

} // namespace holdout::platform
