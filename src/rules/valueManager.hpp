// The scene's registry of every ValueScript. Other components read and change values through it
// by value type; conditions (rules/Condition) are tested on its scripts; it routes the dragged
// card's previews to the values and lists duplicate and missing value types. Lookups by type use
// an index kept by registration, in registration order.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/Condition.hpp"
#include "rules/EventScript.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class valueManager final : public platform::Component {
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
    // The value of the first registered script of `v` in the scene's registry; 0 when the scene
    // has no registry or no script of the type (a configuration fault that `holdout check` names).
    static float currentValue(valueDefinitions::values v);

    // --- changes
    void changeValue(valueDefinitions::values type, float valueAdd);
    void addValue(valueDefinitions::values type, float valueAdd) { changeValue(type, valueAdd); }
    void setValue(valueDefinitions::values type, float valueToSet);
    void setRandomValues();
    void saveAllMinMaxValues();

    // --- conditions (evaluated by Condition; read-only: they never change a value)
    bool getConditionMet(const EventScript::condition& cond, bool showDebug = false) const;
    // Every condition in order; the first one not met ends the test.
    bool AreConditinsForResultMet(const std::vector<EventScript::condition>& cond) const;

    // --- previews
    // Traced as one "previewReset".
    void clearAllPreviews();
    // Each entry in list order through setPreview, as one pass.
    void setPreviews(const std::vector<EventScript::resultModifierPreview>& list);
    void setPreview(valueDefinitions::values type, float valueChange, bool randomIndependant);

    // One preview pass (a card's direction preview spans its result and its event lists): while
    // one is open, each value that receives a preview is traced once, when the outermost pass
    // closes, with what it then shows. A preview outside any pass is traced at once.
    class PreviewPass {
    public:
        explicit PreviewPass(valueManager* registry);
        ~PreviewPass();
        PreviewPass(const PreviewPass&) = delete;
        PreviewPass& operator=(const PreviewPass&) = delete;

    private:
        platform::Handle<valueManager> registry_;
    };

    // --- diagnostics
    void testForDuplicatesAndMissingValues();

private:
    // Applies a change to every registered script of the type, with the registry's warnings.
    void applyToType(valueDefinitions::values type, const std::function<void(ValueScript&)>& change);
    void tracePreviewOf(ValueScript& vs);
    void endPreviewPass();

    std::array<std::vector<platform::Handle<ValueScript>>, valueDefinitions::count> byType_;
    int previewPassDepth_ = 0;
    std::vector<platform::Handle<ValueScript>> previewedInPass_; // in first-preview order
};

} // namespace holdout
