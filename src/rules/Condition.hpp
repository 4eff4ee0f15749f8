// The designer-written condition (`EventScript.condition` in content) with its enumerations and
// its evaluation: a value within a range, one value compared with another, an inventory item's
// count, a game-dictionary entry. The deck, results, wrapped lists and the value registry all
// evaluate here; a new condition type is one enumerator and one case of Condition::evaluate.
// Builds on the scene's valueManager for the value scripts and its Inventory for item counts.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/AssetRef.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class InventoryItem;
class valueManager;

// One designer-written test of the game's state. Owned by the data that holds it (a card, a
// card category, a result, a component, an item, a quest) and evaluated in place; evaluating it
// never changes the game.
class Condition {
public:
    // --- enumerations (the numbers are what designer data stores)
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

    // --- designer fields, in declaration order
    E_ConditionType type = E_ConditionType::standard;
    valueDefinitions::values value = valueDefinitions::values::name;
    float valueMin = 0;
    float valueMax = 100;
    E_ConditionCompareType compareType = E_ConditionCompareType::greaterThan;
    valueDefinitions::values rValue = valueDefinitions::values::name;
    E_ItemCompareType itemCompareType = E_ItemCompareType::greaterThan;
    platform::AssetRef<InventoryItem> item;
    int itemCmpValue = 1;
    std::string gamedictionary_key;
    std::string gamedictionary_comparer;

    // Not designer data: set once this record has reported that a record subsystem it needs is
    // missing from the scene, so a card tested every draw logs that only once.
    mutable bool unavailableReported = false;

    static void describe(platform::Fields<Condition>& f);

    // --- evaluation
    // This condition on the value scripts of `values` (the first registered script of a type
    // counts). With `showDebug`, the logs that trace a standard test or a missing right value.
    bool isMet(const valueManager& values, bool showDebug = false) const;
    // Every condition in order; the first one not met ends the test. An empty list holds.
    static bool allMet(const std::vector<Condition>& list, const valueManager& values);
    // The same on the scene's registry; without one no value has a script, so only an empty
    // list holds.
    static bool allMet(const std::vector<Condition>& list);
    // Left is the condition's value, right its rValue; an undefined compare type is never met.
    static bool compareMet(E_ConditionCompareType type, float left, float right);

    // Many conditions tested in a row while no value script comes or goes (a draw over the whole
    // deck): each value type's script is looked up once for the batch, not once per condition.
    class Batch {
    public:
        explicit Batch(const valueManager& values) : values_(values) {}
        bool met(const Condition& cond, bool showDebug = false);
        // Every condition in order, as allMet tests them.
        bool allMet(const std::vector<Condition>& list) {
            for (const auto& c : list)
                if (!met(c)) return false;
            return true;
        }
        // A standard condition on `value` between `min` and `max` (both included), by its parts;
        // inline, as a deck's draw makes one per card condition.
        bool inRange(valueDefinitions::values value, float min, float max) {
            const ValueScript* vs = first(value);
            return vs && withinLimits(min, vs->value, max);
        }
        // The first registered script of `v`, or nullptr.
        const ValueScript* first(valueDefinitions::values v) {
            auto index = static_cast<std::size_t>(static_cast<int>(v));
            if (index < looked_.size() && looked_[index]) return first_[index];
            return lookUp(v);
        }

    private:
        const ValueScript* lookUp(valueDefinitions::values v);
        const valueManager& values_;
        std::array<const ValueScript*, valueDefinitions::count> first_{};
        std::array<bool, valueDefinitions::count> looked_{};
    };

private:
    static bool withinLimits(float min, float value, float max) {
        return min <= value && value <= max;
    }
    // The test itself, once `subject` (the first script of `value`, nullptr: none) is known;
    // `scripts` answers first(type) for any other value the test reads.
    template <class Scripts>
    bool evaluate(const ValueScript* subject, Scripts& scripts, bool showDebug) const;
    bool standardMet(const ValueScript& subject, bool showDebug) const;
    bool itemsMet() const;
    // An item condition without an inventory in the scene is not met, and says so once.
    bool unavailable(const std::string& message) const;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::Condition::E_ConditionType> {
    static std::string_view typeName() { return "EventScript.E_ConditionType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "standard"}, {1, "compareValues"}, {2, "items"}, {3, "dictionaryEquals"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::Condition::E_ConditionCompareType> {
    static std::string_view typeName() { return "EventScript.E_ConditionCompareType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "greaterThan"}, {1, "greaterThanOrEqual"},
                                          {2, "equals"},      {3, "equalsAsInt"},
                                          {4, "lessThan"},    {5, "lessThanOrEqual"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::Condition::E_ItemCompareType> {
    static std::string_view typeName() { return "EventScript.E_ItemCompareType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "greaterThan"}, {1, "equals"}, {2, "lessThan"}};
        return e;
    }
};
