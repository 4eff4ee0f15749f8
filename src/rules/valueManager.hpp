// The scene's registry of every ValueScript. Other components read and change values through it
// by value type; it evaluates conditions, routes the dragged card's previews to the values and
// lists duplicate and missing value types. Lookups by type use an index kept by registration,
// in registration order.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/EventScript.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class valueManager : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::Handle<ValueScript>> values; // the registry, in registration order
    bool awaked = false;

    static valueManager* instance();
    static void describe(platform::TypeBuilder<valueManager>& t);

    // --- lifecycle
    void awake() override;

    // --- registry
    void registerValueScript(ValueScript* vs);
    ValueScript* getFirstFittingValue(valueDefinitions::values v) const;
    // Every registered script of the type, in registration order.
    const std::vector<platform::Handle<ValueScript>>& scriptsOf(valueDefinitions::values v) const;

    // --- changes
    void changeValue(valueDefinitions::values type, float valueAdd);
    void addValue(valueDefinitions::values type, float valueAdd) { changeValue(type, valueAdd); }
    void setValue(valueDefinitions::values type, float valueToSet);
    void setRandomValues();
    void saveAllMinMaxValues();

    // --- conditions (read-only: they never change a value)
    bool getConditionMet(const EventScript::condition& cond, bool showDebug = false) const;
    // Every condition in order; the first one not met ends the test.
    bool AreConditinsForResultMet(const std::vector<EventScript::condition>& cond) const;

    // --- previews
    void clearAllPreviews();
    void setPreview(valueDefinitions::values type, float valueChange, bool randomIndependant);

    // --- diagnostics
    void testForDuplicatesAndMissingValues();

private:
    // Applies a change to every registered script of the type, with the registry's warnings.
    void applyToType(valueDefinitions::values type, const std::function<void(ValueScript&)>& change);
    std::array<std::vector<platform::Handle<ValueScript>>, valueDefinitions::count> byType_;
};

} // namespace holdout
