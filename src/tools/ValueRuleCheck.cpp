// The value-rule checks, component by component. A value type without a script is an error
// where the engine would lose a change or read 0; a component nothing calls, an obsolete form
// and an empty list are warnings. Conditions are judged as the quest checks judge them.
#include "tools/ValueRuleCheck.hpp"

#include <algorithm>

#include "flow/CardStack.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Scene.hpp"
#include "platform/world/World.hpp"
#include "rules/MakeChanges.hpp"
#include "rules/ResultCheat.hpp"
#include "rules/ValueMath.hpp"
#include "rules/addValue.hpp"
#include "rules/addValueToValue.hpp"
#include "rules/changeValue.hpp"
#include "rules/conditionalActionList.hpp"
#include "rules/setValue.hpp"
#include "rules/setValueToValue.hpp"
#include "tools/FieldWalk.hpp"

namespace holdout::tools {

using platform::Component;
using platform::GameObject;
using platform::LogLevel;

namespace {

// Walks the object tree depth first: an object's own components come before those of its children.
// The pointers are borrowed from the objects, so they hold only while those objects live. The list
// is appended to, which lets a caller gather several roots into one vector.
void collect(GameObject& go, std::vector<Component*>& out) {
    for (const auto& c : go.components())
        out.push_back(c.get());
    for (const auto& child : go.children())
        collect(*child, out);
}

std::string name(valueDefinitions::values v) {
    return std::string(valueDefinitions::nameOf(v));
}

// The kinds this check reads, with the operation an event list calls to run each.
struct Kind {
    std::string_view type;
    // Null for a kind whose need for a caller depends on its settings; checkComponent then skips
    // checkCalled and leaves that test to the kind's own branch.
    const char* operation;
};
// Matched by type name in kindOf. Operation names repeat between kinds ("addValues", "setValues"),
// so a call is told apart by its target component as well as its name. A new kind also needs a
// branch in checkComponent, or nothing but its calls is checked.
constexpr Kind kinds[] = {
    {"changeValue", "ChangeValues"},    {"addValue", "addValues"},
    {"setValue", "setValues"},          {"addValueToValue", "addValues"},
    {"setValueToValue", "setValues"},   {"ValueMath", "Calculate"},
    {"MakeChanges", "ExecuteEffect"},   {"ResultCheat", "addCheats"},
    {"conditionalActionList", nullptr}, // called only with manual timing
};

// Null for a component this check does not read; checkScene and checkTemplates use that to skip it
// before checkComponent, which dereferences the result.
const Kind* kindOf(const Component& c) {
    for (const Kind& k : kinds)
        if (c.typeName() == k.type) return &k;
    return nullptr;
}

} // namespace

// Builds the start of a message. Located, with file "a.json: /objects/2/components/1" and field
// "operations/0/constant", it gives "a.json: /objects/2/components/1/operations/0/constant:
// <subject>: ". Not located, a longer path would be misleading, so the field goes in brackets
// after the subject: "a.json: <subject> (operations/0/constant): ".
std::string ValueRuleCheck::Place::at(const std::string& field) const {
    if (located) return file + "/" + field + ": " + subject + ": ";
    return file + ": " + subject + " (" + field + "): ";
}

// The scene name is copied into scene_ and only then moved into wiring_. That is sound because
// members are initialised in the order they are declared, and scene_ is declared before wiring_.
// The wiring check gets a report that does nothing, since it serves here just to locate
// components.
ValueRuleCheck::ValueRuleCheck(platform::World& world, std::string scene,
                               QuestCheck::ValueLimits limits, Report report)
    : world_(world), scene_(scene), limits_(std::move(limits)), report_(std::move(report)),
      wiring_(world, std::move(scene), [](LogLevel, const std::string&) {}) {}

void ValueRuleCheck::report(LogLevel level, const std::string& text) {
    report_(level, text);
}

// --- where the components are ---------------------------------------------------------------

std::size_t ValueRuleCheck::checkScene() {
    // Without an active scene the list stays empty and the result is 0 findings.
    std::vector<Component*> components;
    if (platform::Scene* scene = world_.activeScene())
        for (const auto& root : scene->roots())
            collect(*root, components);
    std::size_t findings = 0;
    for (Component* c : components) {
        if (!kindOf(*c)) continue;
        Place place;
        const std::string where = wiring_.where(*c); // "file: /objects/...: " or "file: "
        // A JSON path after the file name marks the component as located; this decides which of
        // its two forms Place::at uses.
        place.located = where.find(": /") != std::string::npos;
        // Drops the closing ": " so that Place::at can add a field path. "a.json: /objects/0: "
        // becomes "a.json: /objects/0".
        place.file = where.substr(0, where.size() - 2);
        place.subject = std::string(c->typeName()) + " '" + c->gameObject()->path() + "'";
        findings += checkComponent(*c, place, true);
    }
    return findings;
}

std::size_t ValueRuleCheck::checkTemplates() {
    std::size_t findings = 0;
    for (const std::string& name : world_.assets().templateNames()) {
        GameObject* prototype = world_.prototype(name);
        if (!prototype) continue; // its content errors are reported
        const std::string file = world_.assets().resolve("templates/" + name + ".json");
        std::vector<Component*> components;
        collect(*prototype, components);
        for (Component* c : components) {
            if (!kindOf(*c)) continue;
            Place place;
            place.subject = std::string(c->typeName()) + " of template '" + name + "'";
            const auto& own = prototype->components();
            // Looks the component up by address among those of the prototype's root object. Found
            // there, its position gives the JSON path, so the third one is "/components/2". A
            // component of a child object is not found, and its message names the file and the
            // child object instead.
            const auto it = std::find_if(own.begin(), own.end(),
                                         [c](const auto& mine) { return mine.get() == c; });
            if (it != own.end()) {
                place.file = file + ": /components/" + std::to_string(it - own.begin());
                place.located = true;
            } else {
                place.file = file;
                place.subject += " on '" + c->gameObject()->name + "'";
            }
            // Passing false for inScene makes checkCalled name the call without an object path,
            // and makes checkRuleList leave out the CardStack test, which depends on the active
            // scene.
            findings += checkComponent(*c, place, false);
        }
    }
    return findings;
}

// Every bound call of the scene and of the templates, which may call the scene's components.
void ValueRuleCheck::collectBindings() {
    // The calls are gathered once, at the first checkCalled, and shared by the scene and template
    // checks. Bindings that change after that are not seen, and the stored component addresses
    // must stay valid for as long as this object is used.
    if (bindingsCollected_) return;
    bindingsCollected_ = true;
    std::vector<Component*> components;
    if (platform::Scene* scene = world_.activeScene())
        for (const auto& root : scene->roots())
            collect(*root, components);
    // Templates are compared by component address later on, so prototype() has to return the same
    // object here as in checkTemplates; a fresh copy would make every template component look
    // uncalled.
    for (const std::string& name : world_.assets().templateNames())
        if (GameObject* prototype = world_.prototype(name)) collect(*prototype, components);
    for (Component* c : components)
        FieldWalk::each<platform::EventList>(
            *c, [&](platform::EventList& list, const std::string&) {
                // Callbacks and bindings without an operation are passed over, as neither gives an
                // operation name to compare with the table of kinds.
                for (const platform::Binding& b : list.bindings())
                    if (!b.isCallback() && b.operation())
                        calls_.emplace_back(b.targetComponent(), b.operation()->name);
            });
}

// --- the checks -----------------------------------------------------------------------------

std::size_t ValueRuleCheck::checkComponent(Component& c, const Place& place, bool inScene) {
    // Requires a component that kindOf knows; both callers filter for that first.
    const Kind& kind = *kindOf(c);
    std::size_t findings = kind.operation ? checkCalled(c, place, kind.operation, inScene) : 0;
    // Counts into findings directly. It puts kind.operation into the message, so it must not be
    // used for a kind whose operation is null; the conditionalActionList branch does not call it.
    auto emptyList = [&](bool empty, const char* field) {
        if (!empty) return;
        report(LogLevel::warning, place.at(field) + "the list is empty, so " +
                                      std::string(kind.type) + "." + kind.operation +
                                      " changes nothing");
        ++findings;
    };
    if (auto* list = GameObject::as<changeValue>(c)) {
        emptyList(list->valuesToChange.empty(), "valuesToChange");
        findings += checkChangesAndConditions(c, place);
    } else if (auto* old = GameObject::as<addValue>(c)) {
        report(LogLevel::warning, place.at("type") +
                                      "is obsolete (addValues warns at every call); use "
                                      "changeValue with ChangeValues, which takes the same list");
        ++findings;
        emptyList(old->valuesToChange.empty(), "valuesToChange");
        findings += checkChangesAndConditions(c, place);
    } else if (auto* oldest = GameObject::as<setValue>(c)) {
        report(LogLevel::warning,
               place.at("type") +
                   "is obsolete (setValues warns at every call); use changeValue with "
                   "ChangeValues and changes of modificationType \"set\"");
        ++findings;
        emptyList(oldest->valuesToChange.empty(), "valuesToChange");
        // These entries are checked by hand rather than through checkChangesAndConditions, so that
        // the message can say the value is never set instead of that a change is lost.
        for (std::size_t i = 0; i < oldest->valuesToChange.size(); ++i)
            findings += scriptMissing(oldest->valuesToChange[i].modifier, place,
                                      "valuesToChange/" + std::to_string(i) + "/modifier",
                                      "so the value is never set");
    } else if (auto* add = GameObject::as<addValueToValue>(c)) {
        emptyList(add->valuesToChange.empty(), "valuesToChange");
        // Each side is checked on its own, because the consequences differ: a missing left value
        // loses the change, a missing right one reads 0. An entry that lacks both scripts gives
        // two findings.
        for (std::size_t i = 0; i < add->valuesToChange.size(); ++i) {
            const std::string at = "valuesToChange/" + std::to_string(i) + "/";
            findings += scriptMissing(add->valuesToChange[i].lArgument, place, at + "lArgument",
                                      "so the change is lost");
            findings += scriptMissing(add->valuesToChange[i].rArgument, place, at + "rArgument",
                                      "so it reads 0 and adds nothing");
        }
    } else if (auto* copy = GameObject::as<setValueToValue>(c)) {
        emptyList(copy->valuesToChange.empty(), "valuesToChange");
        for (std::size_t i = 0; i < copy->valuesToChange.size(); ++i) {
            const std::string at = "valuesToChange/" + std::to_string(i) + "/";
            findings += scriptMissing(copy->valuesToChange[i].valueToChange, place,
                                      at + "valueToChange", "so the value is never set");
            findings += scriptMissing(copy->valuesToChange[i].changeValueTo, place,
                                      at + "changeValueTo", "so it reads 0 and sets 0");
        }
    } else if (GameObject::as<ValueMath>(c)) {
        findings += checkValueMath(c, place);
    } else if (GameObject::as<MakeChanges>(c) || GameObject::as<ResultCheat>(c)) {
        findings += checkChangesAndConditions(c, place);
    } else if (GameObject::as<conditionalActionList>(c)) {
        findings += checkRuleList(c, place, inScene);
    }
    return findings;
}

std::size_t ValueRuleCheck::checkCalled(Component& c, const Place& place, const char* operation,
                                        bool inScene) {
    collectBindings();
    // Both the target and the operation must match: a call to the same operation on another
    // component, or to another operation on this one, does not count.
    const bool called = std::any_of(calls_.begin(), calls_.end(), [&](const auto& call) {
        return call.first == &c && call.second == operation;
    });
    if (called) return 0;
    // A scene component is called by its path; a template's by the lists of its own card.
    const std::string call = std::string(c.typeName()) + "." + operation;
    report(LogLevel::warning,
           place.at("type") + "no event list calls " +
               (inScene ? "\"" + c.gameObject()->path() + "#" + call + "\"" : call) +
               ", so it never runs");
    return 1;
}

std::size_t ValueRuleCheck::checkValueMath(Component& c, const Place& place) {
    using Op = ValueMath::T_ValueMathOperations;
    const auto& math = *GameObject::as<ValueMath>(c);
    std::size_t findings =
        scriptMissing(math.result, place, "result", "so the outcome is never stored");
    // Returns early because the loop below would have nothing to judge; the added 1 keeps a
    // missing result script in the count.
    if (math.operations.empty()) {
        report(LogLevel::error, place.at("operations") +
                                    "no operations, so Calculate changes nothing (in play it "
                                    "warns \"No operations defined\")");
        return findings + 1;
    }
    for (std::size_t i = 0; i < math.operations.size(); ++i) {
        const ValueMath::C_MathOperation& op = math.operations[i];
        const std::string at = "operations/" + std::to_string(i) + "/";
        // The first operand has nothing before it to combine with, so an operator there is only a
        // warning, while 'none' from the second operation on is an error because that operation is
        // skipped. With operators none, add, none, only the third is reported.
        if (i == 0 && op.mathOperator != Op::none) {
            report(LogLevel::warning, place.at(at + "mathOperator") + "the operator '" +
                                          platform::enumText(op.mathOperator) +
                                          "' of the first operation has no effect; use 'none'");
            ++findings;
        } else if (i > 0 && op.mathOperator == Op::none) {
            report(LogLevel::error, place.at(at + "mathOperator") +
                                        "the operator 'none' is illegal after the first "
                                        "operation, so this operation is skipped");
            ++findings;
        }
        if (op.valueType == ValueMath::T_MathValueType::Value)
            findings +=
                scriptMissing(op.valueName, place, at + "valueName", "so the operand reads 0");
        else if (i > 0 && op.mathOperator == Op::divideBy && op.constant == 0) {
            report(LogLevel::warning, place.at(at + "constant") +
                                          "divides by the constant 0, so the outcome is an "
                                          "infinity (the result goes to a limit) or not a number "
                                          "(the result is left unchanged)");
            ++findings;
        }
    }
    return findings;
}

std::size_t ValueRuleCheck::checkRuleList(Component& c, const Place& place, bool inScene) {
    using Timing = conditionalActionList::E_InvokeTimingTypes;
    using Behaviour = conditionalActionList::E_ExectionBehaviorTypes;
    const auto& rules = *GameObject::as<conditionalActionList>(c);
    std::size_t findings = 0;
    // With the other timings no event list has to call ExecuteCheck, so a missing call is a
    // finding for manual timing alone.
    if (rules.testTiming == Timing::manual)
        findings += checkCalled(c, place, "ExecuteCheck", inScene);
    if (rules.testTiming == Timing::onCardDestroy && inScene && !CardStack::instance()) {
        report(LogLevel::warning, place.at("testTiming") +
                                      "the scene has no CardStack, so the list is never tested "
                                      "after a card; use \"cyclic\" or \"manual\"");
        ++findings;
    }
    if (rules.actionList.empty()) {
        report(LogLevel::warning, place.at("actionList") + "no entries, so nothing ever fires");
        ++findings;
    }
    for (std::size_t i = 0; i < rules.actionList.size(); ++i) {
        // An entry with conditions is left to checkChangesAndConditions at the end, which tests
        // whether they can hold.
        if (!rules.actionList[i].elementCondition.conditions.empty()) continue;
        const std::string at = "actionList/" + std::to_string(i) + "/elementCondition";
        // Tested before the timing, so a cyclic onStateChange list gets the error that the entry
        // never fires and not the contradicting warning that it fires in every frame. Other
        // combinations give no finding here.
        if (rules.executionBehavior == Behaviour::onStateChange) {
            report(LogLevel::error, place.at(at) +
                                        "no conditions, so the entry holds from the start and an "
                                        "onStateChange list never fires it");
            ++findings;
        } else if (rules.testTiming == Timing::cyclic) {
            report(LogLevel::warning,
                   place.at(at) + "no conditions, so the entry fires in every frame");
            ++findings;
        }
    }
    return findings + checkChangesAndConditions(c, place);
}

std::size_t ValueRuleCheck::checkChangesAndConditions(Component& c, const Place& place) {
    std::size_t findings = 0;
    FieldWalk::each<EventScript::resultModifier>(c, [&](EventScript::resultModifier& rm,
                                                        const std::string& path) {
        findings += scriptMissing(rm.modifier, place, path + "/modifier", "so the change is lost");
    });
    FieldWalk::each<Condition>(c, [&](Condition& condition, const std::string& path) {
        // An empty text means no reason was found why the condition could not hold.
        const std::string why = QuestCheck::neverHolds(condition, limits_);
        if (why.empty()) return;
        LogLevel level = LogLevel::error;
        std::string consequence;
        // The field path tells what the condition guards, and so how serious the finding is: a
        // path such as "actionList/0/elementCondition/..." blocks one entry, one under
        // "preConditions" blocks the whole list. Conditions elsewhere only choose between result
        // groups, hence a warning.
        if (path.starts_with("preConditions")) {
            consequence = "so no entry is ever tested";
        } else if (path.find("elementCondition") != std::string::npos) {
            consequence = "so the entry never fires";
        } else {
            level = LogLevel::warning;
            consequence = "so a conditional result never takes its true group";
        }
        report(level, place.at(path) + "can never hold (" + why + "), " + consequence);
        ++findings;
    });
    return findings;
}

std::size_t ValueRuleCheck::scriptMissing(valueDefinitions::values v, const Place& place,
                                          const std::string& field,
                                          const std::string& consequence) {
    // The limits function doubles as the test for a script: a result that counts as false means
    // the scene has none for this value type. Template components are held to the same scene's
    // scripts.
    if (limits_(v)) return 0;
    report(LogLevel::error,
           place.at(field) + "the scene has no value script for '" + name(v) + "', " + consequence);
    return 1;
}

} // namespace holdout::tools
