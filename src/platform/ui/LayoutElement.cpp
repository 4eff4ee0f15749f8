// LayoutElement fields.
#include "platform/ui/LayoutElement.hpp"

namespace holdout::platform {

// Registers the ignoreLayout flag and six sizes by name. LayoutPass::sizesOf takes a size only
// when it is 0 or more, so 0 overrides what the group or text asks, while -1 leaves it.
void LayoutElement::describe(TypeBuilder<LayoutElement>& t) {
    t.field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace holdout::platform
