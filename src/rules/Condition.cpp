// Condition fields and evaluation: the lookup rule (every type needs a script of its value), one
// case per condition type, the compare types, the list test and the batch of a deck's draw.
#include "rules/Condition.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/GameObject.hpp"
#include "records/GameDictionary.hpp"
#include "records/Inventory.hpp"
#include "records/InventoryItem.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

namespace {
// Scripts looked up in the registry at each test, for a condition tested on its own.
struct RegistryScripts {
    // Borrowed, not owned: isMet builds this object on the stack around its caller's registry, and
    // it is gone when the test returns.
    const valueManager& values;
    // Has the same call form as Batch::first, which lets the one evaluate template run with either
    // a fresh lookup or the batch's remembered one.
    const ValueScript* first(valueDefinitions::values v) const {
        return values.getFirstFittingValue(v);
    }
};
} // namespace

// The strings are the names the fields are registered under. They are independent of the C++
// member names, so renaming a member leaves them as they are.
void Condition::describe(platform::Fields<Condition>& f) {
    f.field("type", &Condition::type)
        .field("value", &Condition::value)
        .field("valueMin", &Condition::valueMin)
        .field("valueMax", &Condition::valueMax)
        .field("compareType", &Condition::compareType)
        .field("rValue", &Condition::rValue)
        .field("itemCompareType", &Condition::itemCompareType)
        .field("item", &Condition::item)
        .field("itemCmpValue", &Condition::itemCmpValue)
        .field("gamedictionary_key", &Condition::gamedictionary_key)
        .field("gamedictionary_comparer", &Condition::gamedictionary_comparer);
}

// --- evaluation -----------------------------------------------------------------------------

template <class Scripts>
bool Condition::evaluate(const ValueScript* subject, Scripts& scripts, bool showDebug) const {
    // Every type, also items and dictionary entries, needs a script of its value.
    if (!subject) return false;
    // There is no default label: a stored number that matches no enumerator leaves the switch and
    // ends at the error below, as not met.
    switch (type) {
    case E_ConditionType::standard:
        return standardMet(*subject, showDebug);
    case E_ConditionType::compareValues: {
        // The right value goes through `scripts` as well, so in a batch it comes from the
        // remembered lookups.
        const ValueScript* right = scripts.first(rValue);
        if (!right) {
            if (showDebug)
                log::error("The value '" + std::string(valueDefinitions::nameOf(rValue)) +
                           "' is null.");
            return false;
        }
        // With greaterThan, a left value of 40 and a right value of 40 is not met;
        // greaterThanOrEqual is. valueMin and valueMax play no part in this type.
        return compareMet(compareType, subject->value, right->value);
    }
    // From here on the subject's number is not read; its script merely had to exist.
    case E_ConditionType::items:
        return itemsMet();
    case E_ConditionType::dictionaryEquals:
        return GameDictionary::EqualsValue(gamedictionary_key, gamedictionary_comparer);
    }
    log::error("The evaluation type '" + platform::enumText(type) +
               "' for the condition is not implemented yet.");
    return false;
}

bool Condition::standardMet(const ValueScript& subject, bool showDebug) const {
    // Both limits belong to the range: with 0 and 100 a value of 100 is met and 100.5 is not. If
    // valueMin is above valueMax, nothing is met.
    bool met = withinLimits(valueMin, subject.value, valueMax);
    if (showDebug) {
        using platform::NumberFormat;
        log::info(std::string(met ? "True: " : "False: ") + NumberFormat::general(valueMin) + " " +
                  NumberFormat::general(subject.value) + " " + NumberFormat::general(valueMax));
        // Names the object that carries the script; a script without an object logs an empty line.
        log::info(subject.gameObject() ? subject.gameObject()->name : std::string());
    }
    return met;
}

bool Condition::compareMet(E_ConditionCompareType type, float left, float right) {
    using Cmp = E_ConditionCompareType;
    switch (type) {
    case Cmp::greaterThan:
        return left > right;
    case Cmp::greaterThanOrEqual:
        return left >= right;
    case Cmp::equals:
        // Exact float comparison: 1.9 and 2.2 differ here, while equalsAsInt rounds both to 2 and
        // finds them equal.
        return left == right;
    case Cmp::equalsAsInt:
        return platform::math::roundHalfEven(left) == platform::math::roundHalfEven(right);
    case Cmp::lessThan:
        return left < right;
    case Cmp::lessThanOrEqual:
        return left <= right;
    }
    return false;
}

bool Condition::itemsMet() const {
    // Looked up at each test, so the answer follows whatever inventory the scene has at that
    // moment.
    const Inventory* inventory = Inventory::instance();
    if (!inventory)
        return unavailable("Condition on item '" + item.name() +
                           "' needs an Inventory in the scene; it counts as not met.");
    const int count = inventory->GetItemCount(item.get());
    switch (itemCompareType) {
    case E_ItemCompareType::greaterThan:
        // Strictly greater: with the default itemCmpValue of 1 the count has to reach 2.
        return count > itemCmpValue;
    case E_ItemCompareType::equals:
        return count == itemCmpValue;
    case E_ItemCompareType::lessThan:
        return count < itemCmpValue;
    }
    return false;
}

// Without the subsystem it tests, such a condition is not met, and each record says so once.
bool Condition::unavailable(const std::string& message) const {
    // The flag is mutable because testing is const. It is a plain member, so a copied condition
    // takes the flag along and stays silent if its original has already reported.
    if (!unavailableReported) {
        unavailableReported = true;
        log::error(message);
    }
    return false;
}

bool Condition::isMet(const valueManager& values, bool showDebug) const {
    RegistryScripts scripts{values};
    // The subject is resolved here, before evaluate, so that evaluate takes it the same way from a
    // single test and from a batch.
    return evaluate(scripts.first(value), scripts, showDebug);
}

// --- lists ----------------------------------------------------------------------------------

bool Condition::allMet(const std::vector<Condition>& list, const valueManager& values) {
    // Conditions after the first unmet one are not evaluated, so any errors they would log do not
    // appear either.
    for (const auto& c : list)
        if (!c.isMet(values)) return false;
    return true;
}

bool Condition::allMet(const std::vector<Condition>& list) {
    // Has to come before the registry test, which would otherwise turn an empty list into "not
    // met" in a scene without a registry.
    if (list.empty()) return true;
    const valueManager* values = valueManager::instance();
    return values && allMet(list, *values);
}

// --- batch ----------------------------------------------------------------------------------

bool Condition::Batch::met(const Condition& cond, bool showDebug) {
    // The batch passes itself as `scripts`, so both sides of a compareValues condition share its
    // lookups.
    return cond.evaluate(first(cond.value), *this, showDebug);
}

// The slow path of first(), taken when a type has not been looked up yet. A negative number
// becomes a very large index in the cast, so it fails the bounds test here as it does in first()
// and is looked up anew each time.
const ValueScript* Condition::Batch::lookUp(valueDefinitions::values v) {
    auto index = static_cast<std::size_t>(static_cast<int>(v));
    const ValueScript* found = values_.getFirstFittingValue(v);
    if (index < first_.size()) {
        first_[index] = found;
        // Kept apart from the pointer so that "no script" is remembered too; a nullptr alone could
        // not be told from "not looked up yet".
        looked_[index] = true;
    }
    return found;
}

} // namespace holdout
