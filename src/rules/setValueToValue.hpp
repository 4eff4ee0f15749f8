// Copies one value into another, entry by entry, when an event list calls it (the days of the
// reign into the camp's record, a stat into a working value).
#pragma once

#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class setValueToValue final : public platform::Component {
public:
    // valueToChange := changeValueTo.
    struct resultModifierForSettingValueToValue {
        valueDefinitions::values valueToChange = valueDefinitions::values::name;
        valueDefinitions::values changeValueTo = valueDefinitions::values::name;
        static void describe(platform::Fields<resultModifierForSettingValueToValue>& f);
    };

    // --- designer fields
    std::vector<resultModifierForSettingValueToValue> valuesToChange;

    static void describe(platform::TypeBuilder<setValueToValue>& t);

    // --- bindable operations
    // Entries run one after the other: a later entry reads what earlier ones set.
    void setValues();
};

} // namespace holdout
