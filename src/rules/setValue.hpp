// The oldest form of the change list: each entry sets a value to a number. Its records keep
// their old two fields (the number is in valueAdd); scenes written for it still play, with a
// warning that names the newer component (changeValue).
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class setValue final : public platform::Component {
public:
    // --- designer fields
    std::vector<EventScript::C_ReducedResultModifier> valuesToChange;

    static void describe(platform::TypeBuilder<setValue>& t);

    // --- bindable operations
    void setValues();
};

} // namespace holdout
