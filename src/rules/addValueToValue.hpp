// Adds a multiple of one value to another, entry by entry, when an event list calls it (the
// daily ration eaten by the followers, a share of the soldiers lost with the elders). Bound to a
// card's lists, its changes are also shown in advance while the card is dragged.
#pragma once

#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class addValueToValue final : public platform::Component {
public:
    // lArgument += rArgument x multiplier.
    struct resultModifierForAddingValueToValue {
        valueDefinitions::values lArgument = valueDefinitions::values::name; // the value changed
        float multiplier = 1;
        valueDefinitions::values rArgument = valueDefinitions::values::name; // the value read
        static void describe(platform::Fields<resultModifierForAddingValueToValue>& f);
    };

    // --- designer fields
    std::vector<resultModifierForAddingValueToValue> valuesToChange;

    static void describe(platform::TypeBuilder<addValueToValue>& t);

    // --- bindable operations
    // Entries run one after the other: a later entry reads what earlier ones changed.
    void addValues();
};

} // namespace holdout
