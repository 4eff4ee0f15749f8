// The older form of the change list (changeValue), kept so that scenes written for it still
// play: the same list of value changes, applied after a warning that names the newer component.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class addValue final : public platform::Component {
public:
    // --- designer fields
    std::vector<EventScript::resultModifier> valuesToChange;

    static void describe(platform::TypeBuilder<addValue>& t);

    // --- bindable operations
    void addValues();
};

} // namespace holdout
