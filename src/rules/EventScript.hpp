// The event card component. So far it holds the designer-written condition record (a test on a
// value, on two values, on an inventory item or on a game dictionary entry) with its
// enumerations, and the static list test other components use. Evaluation is valueManager's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class EventScript : public platform::Component {
public:
    // --- condition enumerations (the numbers are what designer data stores)
    enum class E_ConditionType : int {
        standard = 0,
        compareValues = 1,
        items = 2,
        dictionaryEquals = 3
    };
    enum class E_ConditionCompareType : int {
        greaterThan = 0,
        greaterThanOrEqual = 1,
        equals = 2,
        equalsAsInt = 3,
        lessThan = 4,
        lessThanOrEqual = 5
    };
    enum class E_ItemCompareType : int { greaterThan = 0, equals = 1, lessThan = 2 };

    // One designer-written test. Owned by the data that holds it and evaluated in place.
    struct condition {
        E_ConditionType type = E_ConditionType::standard;
        valueDefinitions::values value = valueDefinitions::values::name;
        float valueMin = 0;
        float valueMax = 100;
        E_ConditionCompareType compareType = E_ConditionCompareType::greaterThan;
        valueDefinitions::values rValue = valueDefinitions::values::name;
        E_ItemCompareType itemCompareType = E_ItemCompareType::greaterThan;
        std::string item; // asset name of the inventory catalog entry
        int itemCmpValue = 1;
        std::string gamedictionary_key;
        std::string gamedictionary_comparer;

        // Not designer data: set once this record has reported that a record subsystem it
        // needs is missing, so a card tested every draw logs that only once.
        mutable bool unavailableReported = false;

        static void describe(platform::Fields<condition>& f);
    };

    // --- designer fields and bindable operations of the card come here with the card itself
    static void describe(platform::TypeBuilder<EventScript>&) {}

    // --- condition lists, on the scene's value registry; an absent list is met
    static bool AreConditinsForResultMet(const std::vector<condition>* cond);
    static bool AreConditinsForResultMet(const std::vector<condition>& cond);
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::EventScript::E_ConditionType> {
    static std::string_view typeName() { return "EventScript.E_ConditionType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "standard"}, {1, "compareValues"}, {2, "items"}, {3, "dictionaryEquals"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::EventScript::E_ConditionCompareType> {
    static std::string_view typeName() { return "EventScript.E_ConditionCompareType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "greaterThan"}, {1, "greaterThanOrEqual"},
                                          {2, "equals"},      {3, "equalsAsInt"},
                                          {4, "lessThan"},    {5, "lessThanOrEqual"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::EventScript::E_ItemCompareType> {
    static std::string_view typeName() { return "EventScript.E_ItemCompareType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "greaterThan"}, {1, "equals"}, {2, "lessThan"}};
        return e;
    }
};
