// The sizes a widget asks of the layout group that places it: minimum, preferred and flexible
// (a share of the space left over) width and height, each unset at -1; or to be left out of the
// group's layout altogether. A layout group on the same object supplies the sizes it does not
// set. Builds on the world's Component; read by the layout pass (LayoutPass).
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false; // placed by its own anchors, not by the parent's group
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    static void describe(TypeBuilder<LayoutElement>& t);
};

} // namespace holdout::platform
