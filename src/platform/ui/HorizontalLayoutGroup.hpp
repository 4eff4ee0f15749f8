// A row: children from left to right (HorizontalOrVerticalLayoutGroup with x as its main axis),
// as the icon, name and amount of a list row are laid out.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace holdout::platform {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void describe(TypeBuilder<HorizontalLayoutGroup>& t) {
        t.inherit<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    }

protected:
    int mainAxis() const override { return 0; }
};

} // namespace holdout::platform
