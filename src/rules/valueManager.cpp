// Value registry: changes by type with their warnings, the condition entry points, previews and
// the duplicate / missing test.
#include "rules/valueManager.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "rules/InfoDisplay.hpp"

namespace holdout {

namespace {
// Keeps the scene's value scripts in one common list and in a list per type, held by handles that
// are tested before use. registerValueScript fills both; changeValue and setValue reach every live
// script of a type by way of applyToType, while currentValue and the previews use the first live
// one. While a transcript is recorded, previews are traced at once or, inside a PreviewPass, when
// the outermost pass ends. awake puts the manager in the world, which is where instance() looks.
std::string nameOf(valueDefinitions::values v) { return std::string(valueDefinitions::nameOf(v)); }

// Empty list for a type out of range, so that scriptsOf can return a reference in that case too.
const std::vector<platform::Handle<ValueScript>> noScripts;

// The World to trace into, or nullptr when nobody records a transcript.
platform::World* tracingWorld(const platform::Component& c) {
    platform::World* w = c.world();
    return w && w->tracing() ? w : nullptr;
}

// One entry on the scene's change display, for values that announce their changes.
void announceChange(const ValueScript& vs, float amount) {
    if (!vs.UserInterface.showActualization) return;
    if (InfoDisplay* strip = InfoDisplay::instance()) strip->addDisplay(vs.UserInterface.miniatureSprite, amount);
}

} // namespace

valueManager* valueManager::instance() { return platform::World::currentInstance<valueManager>(); }

void valueManager::describe(platform::TypeBuilder<valueManager>& t) {
    t.field("values", &valueManager::values).field("awaked", &valueManager::awaked);
    t.op("setRandomValues", &valueManager::setRandomValues)
        .op("saveAllMinMaxValues", &valueManager::saveAllMinMaxValues)
        .op("clearAllPreviews", &valueManager::clearAllPreviews)
        .op("testForDuplicatesAndMissingValues", &valueManager::testForDuplicatesAndMissingValues);
}

void valueManager::awake() {
    // The first manager keeps its place: a later one logs the error and does not replace the
    // instance.
    if (instance()) log::error("Multiple value managers, this is error prone.");
    else world()->setInstance(this);
    awaked = true;
}

void valueManager::registerValueScript(ValueScript* vs) {
    if (!vs) return;
    values.emplace_back(vs);
    int index = static_cast<int>(vs->valueType);
    // A type outside the range goes into values only: random start, saving and preview clearing
    // still reach the script, lookups by type do not.
    if (index >= 0 && index < valueDefinitions::count) byType_[static_cast<std::size_t>(index)].emplace_back(vs);
}

const std::vector<platform::Handle<ValueScript>>& valueManager::scriptsOf(valueDefinitions::values v) const {
    int index = static_cast<int>(v);
    if (index < 0 || index >= valueDefinitions::count) return noScripts;
    return byType_[static_cast<std::size_t>(index)];
}

// Takes the earliest registered script that still exists; handles whose script is gone are stepped
// over, not removed.
ValueScript* valueManager::getFirstFittingValue(valueDefinitions::values v) const {
    for (auto& h : scriptsOf(v))
        if (ValueScript* vs = h.get()) return vs;
    return nullptr;
}

float valueManager::currentValue(valueDefinitions::values v) {
    const valueManager* registry = instance();
    const ValueScript* vs = registry ? registry->getFirstFittingValue(v) : nullptr;
    // Zero also stands for a missing manager or script, so a caller cannot tell that from a real
    // value of 0.
    return vs ? vs->value : 0.0f;
}

void valueManager::applyToType(valueDefinitions::values type, const std::function<void(ValueScript&)>& change) {
    bool found = false;
    // By index: a value's event lists may register further scripts while we walk.
    const auto& scripts = scriptsOf(type);
    // size() is read anew at each step, so a script that change adds to this type is reached in
    // the same walk; a vector's iterators could be invalidated by that growth.
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        ValueScript* vs = scripts[i].get();
        if (!vs) continue;
        // A further script of the type brings a warning but is still changed: three live ones give
        // two warnings and three changes.
        if (found) log::warning("Multiple values of the same type detected: " + nameOf(type));
        found = true;
        change(*vs);
    }
    if (!found) log::warning("Missing value type: " + nameOf(type));
}

void valueManager::changeValue(valueDefinitions::values type, float valueAdd) {
    // The change display (when the scene has one) shows the requested amount, also when the
    // limiter cut the change short.
    applyToType(type, [valueAdd](ValueScript& vs) {
        vs.addValue(valueAdd);
        announceChange(vs, valueAdd);
    });
}

void valueManager::setValue(valueDefinitions::values type, float valueToSet) {
    // The change display (when the scene has one) shows the effective change.
    applyToType(type, [valueToSet](ValueScript& vs) {
        // Read before setValue overwrites it. From 40, a setValue that returns 100 is announced as
        // 60, whatever was asked for.
        float before = vs.value;
        announceChange(vs, vs.setValue(valueToSet) - before);
    });
}

void valueManager::setRandomValues() {
    // By index, so the walk stays valid if newGameStart leads to another script being registered.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (ValueScript* vs = values[i].get()) vs->newGameStart();
}

void valueManager::saveAllMinMaxValues() {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (ValueScript* vs = values[i].get()) vs->saveMinMax();
}

bool valueManager::getConditionMet(const EventScript::condition& cond, bool showDebug) const {
    return cond.isMet(*this, showDebug);
}

bool valueManager::AreConditinsForResultMet(const std::vector<EventScript::condition>& cond) const {
    return Condition::allMet(cond, *this);
}

void valueManager::clearAllPreviews() {
    for (auto& h : values)
        if (ValueScript* vs = h.get()) vs->clearPreviewValues();
    previewedInPass_.clear(); // what they showed is gone
    if (platform::World* w = tracingWorld(*this)) w->trace("previewReset");
}

void valueManager::setPreviews(const std::vector<EventScript::resultModifierPreview>& list) {
    // Lives to the end of the method, so the scripts previewed below are gathered first and traced
    // by its destructor.
    PreviewPass pass(this);
    for (const auto& entry : list)
        setPreview(entry.resultModification.modifier, entry.resultModification.valueAdd,
                   entry.modificationIsRandomIndependant);
}

void valueManager::setPreview(valueDefinitions::values type, float valueChange, bool randomIndependant) {
    ValueScript* vs = getFirstFittingValue(type);
    if (!vs) {
        log::warning("Missing value type for preview: " + nameOf(type));
        return;
    }
    vs->setPreviewValues(valueChange, randomIndependant);
    if (tracingWorld(*this)) tracePreviewOf(*vs);
}

// --- preview trace --------------------------------------------------------------------------

valueManager::PreviewPass::PreviewPass(valueManager* registry) : registry_(registry) {
    if (registry) ++registry->previewPassDepth_;
}

valueManager::PreviewPass::~PreviewPass() {
    if (valueManager* registry = registry_.get()) registry->endPreviewPass();
}

void valueManager::tracePreviewOf(ValueScript& vs) {
    if (previewPassDepth_ > 0) {
        // A value reached twice in one pass is traced once, with the last amount it shows.
        for (auto& h : previewedInPass_)
            if (h.get() == &vs) return;
        // Only the script is noted, not its amount; nextValueChange is read when the pass ends.
        previewedInPass_.emplace_back(&vs);
        return;
    }
    platform::World* w = tracingWorld(*this);
    if (!w) return;
    const auto& shown = vs.nextValueChange;
    w->trace("preview", platform::Json{{"valueType", vs.valueTypeName()},
                                       {"amount", platform::floatForJson(shown.valueChange)},
                                       {"certain", shown.randomIndependant}});
}

void valueManager::endPreviewPass() {
    // With two nested passes the inner end takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and goes on.
    if (--previewPassDepth_ > 0) return;
    // The list is emptied before the tracing test, so scripts noted in this pass do not carry over
    // when recording has stopped.
    std::vector<platform::Handle<ValueScript>> previewed = std::move(previewedInPass_);
    previewedInPass_.clear();
    if (!tracingWorld(*this)) return;
    // The depth is 0 by now, so tracePreviewOf writes the entry instead of noting the script
    // again.
    for (auto& h : previewed)
        if (ValueScript* vs = h.get()) tracePreviewOf(*vs);
}

void valueManager::testForDuplicatesAndMissingValues() {
    if (!awaked) {
        log::warning("The test for duplicate and missing values needs the game to be running.");
        return;
    }
    int collisions = 0;
    // Counts scripts, not types: three live scripts of one type make three collisions here, while
    // the loop over the types below logs that type once.
    for (auto& h : values) {
        ValueScript* vs = h.get();
        if (!vs) continue;
        std::size_t sameType = 0;
        for (auto& other : scriptsOf(vs->valueType))
            if (other) ++sameType;
        if (sameType > 1) {
            ++collisions;
            log::error("Multible valueScripts with the type '" + vs->valueTypeName() +
                       "' detected. Scene object: '" + vs->gameObject()->path() + "'.");
        }
    }
    if (collisions == 0) log::info("No duplicate value types within the value scripts detected.");
    else log::info(std::to_string(collisions) + " collisions for value types within the value scripts detected.");

    int missing = 0;
    // Goes through the types this time, since a type without a script cannot turn up in values.
    for (int i = 0; i < valueDefinitions::count; ++i) {
        auto type = static_cast<valueDefinitions::values>(i);
        std::size_t n = 0;
        for (auto& h : scriptsOf(type))
            if (h) ++n;
        if (n == 0) {
            ++missing;
            log::warning("Value type '" + nameOf(type) + "' is not assigned to any 'valueScript'.");
        } else if (n > 1) {
            log::error("Value type '" + nameOf(type) + "' is not assigned to " + std::to_string(n) + " 'valueScript'.");
        }
    }
    if (missing == 0) log::info("All value types are linked to value scripts.");
    else log::warning(std::to_string(missing) + " value types are not linked to value scripts.");
}

} // namespace holdout
