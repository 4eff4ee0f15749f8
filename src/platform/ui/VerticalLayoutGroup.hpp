// A column: children from the top down (HorizontalOrVerticalLayoutGroup with y as its main
// axis), as list rows are laid out.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace holdout::platform {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void describe(TypeBuilder<VerticalLayoutGroup>& t) {
        t.inherit<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    }

protected:
    int mainAxis() const override { return 1; }
};

} // namespace holdout::platform
