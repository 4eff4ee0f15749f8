// Content size fitter: fields, registration with the layout pass, and the fit itself.
#include "platform/ui/ContentSizeFitter.hpp"

#include "platform/ui/LayoutPass.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

void ContentSizeFitter::describe(TypeBuilder<ContentSizeFitter>& t) {
    t.field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::onEnable() {
    LayoutPass::of(*world()).add(*this);
}

// Undoes onEnable's registration, so the pass lets go of a disabled fitter.
void ContentSizeFitter::onDisable() {
    LayoutPass::of(*world()).remove(*this);
}

void ContentSizeFitter::fit(int axis) {
    // Axis 0 takes the horizontal mode, any other value the vertical one.
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = gameObject()->getComponent<RectTransform>();
    // Returning before the sizes are asked for leaves the rectangle untouched, also when there is
    // no RectTransform.
    if (mode == FitMode::Unconstrained || !rt) return;
    LayoutPass::Sizes sizes = LayoutPass::sizesOf(*gameObject(), axis);
    // Unconstrained has already returned: with minimum 40 and preferred 120, MinSize sets 40 and
    // PreferredSize 120.
    rt->setSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

} // namespace holdout::platform
