// The change components of the scene: change lists (and their obsolete forms), value to value,
// formulas and wrapped results. Each case builds a registry with soldiers 40, followers 20,
// daysCurrentPlayer 12, days 0 and health (0 to 100, 50, with limit lists that a Probe records),
// and the component under test from JSON; its bound lists record into the Probe journal.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/GameWorld.hpp"
#include "rules/MakeChanges.hpp"
#include "rules/ValueMath.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using V = valueDefinitions::values;

namespace {

// Pins the start value by making both random limits equal and keeps every value within 0 to 100.
// `events` is a complete JSON member without a leading comma, spliced in behind the limits.
std::string valueObject(const std::string& type, int start, const std::string& events = "") {
    const std::string s = std::to_string(start);
    return R"({"name": ")" + type + R"(", "components": [{"type": "ValueScript", "valueType": ")" +
           type + R"(", "limits": {"min": 0, "max": 100, "randomMin": )" + s +
           R"(, "randomMax": )" + s + "}" + (events.empty() ? "" : ", " + events) + "}]}";
}

// `call` ("addValueToValue.addValues") is bound to the Caller probe's onPing, so the operation is
// reached as a scene binding reaches it.
struct Scene {
    // Objects are built so that the target of a binding comes before the object naming it: Probe
    // before the health events, and the component under test before the Caller. With an empty
    // `call` no Caller is built, and call() must not be used.
    explicit Scene(const std::string& componentJson, const std::string& call = "")
        : g(HOLDOUT_TEST_FIXTURES "/world") {
        g.build(R"({"name": "Probe", "components": [{"type": "Probe", "label": "p"}]})");
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)" +
                valueObject("soldiers", 40) + ", " + valueObject("followers", 20) + ", " +
                valueObject("daysCurrentPlayer", 12) + ", " + valueObject("days", 0) + ", " +
                valueObject("health", 50,
                            R"("events": {"OnMin": [{"call": "/Probe#Probe.record", "arg": "min"}],
                           "OnMax": [{"call": "/Probe#Probe.record", "arg": "max"}]})") +
                "]}");
        object = g.build(R"({"name": "Rules", "components": [)" + componentJson + "]}");
        // Fatal gtest assertions cannot be used in a constructor, so the failure is recorded with
        // the JSON that caused it.
        if (!object) ADD_FAILURE() << "the component does not build: " << componentJson;
        if (!call.empty())
            caller = g.build(R"({"name": "Caller", "components": [{"type": "Probe", "label": "c",
                "onPing": [{"call": "/Rules#)" +
                             call + R"("}]}]})");
        // The first frame runs before log and journal are emptied, so messages and events from
        // setting up the scene do not count towards a case. The journal is reached through a
        // static function and outlives the Scene, so without clearing it entries of the previous
        // case would remain.
        g.frames(1);
        g.log().clear();
        Probe::journal().clear();
    }
    // Dereferences the script found for the type, so it may only be asked for values that have one
    // in the scene; elders has none.
    float value(V v) { return valueManager::instance()->getFirstFittingValue(v)->value; }
    template <class T> T& component() { return *object->getComponent<T>(); }
    void call() { caller->getComponent<Probe>()->ping(); }
    // An empty text counts as logged, so cases without a message pass here; the callers' counts of
    // warnings then prove the silence.
    bool logged(const std::string& text) { return text.empty() || g.log().contains(text); }

    GameWorld g;
    platform::GameObject* object = nullptr;
    platform::GameObject* caller = nullptr;
};

// Writes both a constant and a value name whatever the kind is; `kind` decides which of them
// counts. A Const operation can therefore leave `value` and `factor` at their defaults, and a
// Value operation passes 0 as its number.
std::string op(const char* kind, const char* oper, float number, const char* value = "soldiers",
               float factor = 1) {
    return std::string(R"({"valueType": ")") + kind + R"(", "mathOperator": ")" + oper +
           R"(", "constant": )" + std::to_string(number) + R"(, "valueName": ")" + value +
           R"(", "valueFactor": )" + std::to_string(factor) + "}";
}

} // namespace

// --- formulas -------------------------------------------------------------------------------

TEST(ValueMathCalculate, AppliesOperationsLeftToRightAndStoresThroughTheLimiter) {
    struct Case {
        const char* name;
        std::string operations;
        V result;
        float expected;                   // the result value afterwards (no script: not read)
        const char* message;              // a warning or error the case writes ("" for none)
        // Compared as a whole and in order. "p:max" before "p:after" shows that the result is
        // stored, and its limit list run, before AfterCalculation. With no operations the list
        // stays empty, so AfterCalculation is not run at all.
        std::vector<std::string> journal; // AfterCalculation, limit lists
    };
    // Traces: 2 + 3 = 5, times 4 = 20, where precedence would give 14. 40 * 0.5 = 20, minus 20 *
    // 0.25 = 5, leaves 15. 2 to the power 3 is 8, divided by 4 is 2. 20 / 0 is positive infinity
    // and clamps to 100, -1 / 0 clamps to 0, while 0 / 0 is not a number, which no limit could
    // clamp, so health keeps 50. A first "multiply 5" just loads 5, giving 5 - 2 = 3. Skipping
    // "none 9" gives 5 * 2 = 10. Reading elders is silent, storing into it is reported.
    const Case cases[] = {
        {"no precedence",
         op("Const", "none", 2) + ", " + op("Const", "add", 3) + ", " + op("Const", "multiply", 4),
         V::days,
         20,
         "",
         {"p:after"}},
        {"value operands with factors",
         op("Value", "none", 0, "soldiers", 0.5f) + ", " +
             op("Value", "substract", 0, "followers", 0.25f),
         V::days,
         15,
         "",
         {"p:after"}},
        {"power and division",
         op("Const", "none", 2) + ", " + op("Const", "power", 3) + ", " +
             op("Const", "divideBy", 4),
         V::days,
         2,
         "",
         {"p:after"}},
        {"division by zero clamps to max",
         op("Value", "none", 0, "soldiers", 0.5f) + ", " + op("Const", "divideBy", 0),
         V::health,
         100,
         "",
         {"p:max", "p:after"}},
        {"negative infinity clamps to min",
         op("Const", "none", -1) + ", " + op("Const", "divideBy", 0),
         V::health,
         0,
         "",
         {"p:min", "p:after"}},
        {"operator on the first operation is ignored",
         op("Const", "multiply", 5) + ", " + op("Const", "substract", 2),
         V::days,
         3,
         "The operation of 'multiply' has no effect on the first element (ValueMath)(Rules).",
         {"p:after"}},
        {"none after the first is skipped",
         op("Const", "none", 5) + ", " + op("Const", "none", 9) + ", " + op("Const", "multiply", 2),
         V::days,
         10,
         "The operator 'none' is illegal for index 1 (ValueMath)(Rules).",
         {"p:after"}},
        {"a value without a script reads 0",
         op("Value", "none", 0, "elders") + ", " + op("Const", "add", 7),
         V::days,
         7,
         "",
         {"p:after"}},
        {"zero by zero leaves the result alone",
         op("Const", "none", 0) + ", " + op("Const", "divideBy", 0),
         V::health,
         50,
         "The outcome is not a number, health is left unchanged (ValueMath)(Rules).",
         {"p:after"}},
        {"a result without a script changes nothing",
         op("Const", "none", 5),
         V::elders,
         0,
         "Missing value type: elders",
         {"p:after"}},
        {"no operations", "", V::days, 0, "No operations defined (ValueMath)(Rules).", {}},
    };
    // A new Scene for each case restores the start values, so no case depends on the results of an
    // earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(R"({"type": "ValueMath", "result": ")" +
                    std::string(valueDefinitions::nameOf(c.result)) + R"(", "operations": [)" +
                    c.operations +
                    R"(], "AfterCalculation": [{"call": "/Probe#Probe.record", "arg": "after"}]})",
                "ValueMath.Calculate");
        s.call();
        // elders has no script here, so value() would have nothing to dereference; that case is
        // judged by its message and journal.
        if (c.result != V::elders) {
            EXPECT_FLOAT_EQ(s.value(c.result), c.expected);
        }
        EXPECT_TRUE(s.logged(c.message)) << c.message;
        // The cases do not say whether their message is a warning or an error, so both levels are
        // added up. The sum must be exactly one, which also rules out further messages beside the
        // expected one.
        const std::size_t told = s.g.log().count(platform::LogLevel::warning) +
                                 s.g.log().count(platform::LogLevel::error);
        EXPECT_EQ(told, std::string(c.message).empty() ? 0u : 1u);
        EXPECT_EQ(Probe::journal(), c.journal);
    }
}

// --- value to value and change lists --------------------------------------------------------

TEST(ValueChangeComponents, ApplyTheirEntriesInOrderThroughTheRegistry) {
    // `expected` lists only the values a case is about, read after the operation has run once.
    struct Case {
        const char* name;
        std::string component;
        const char* operation;
        std::vector<std::pair<V, float>> expected;
        const char* message;
    };
    // Traces: followers become 20 + 0.1 * 40 = 24, then soldiers 40 + 24 = 64; reading all
    // operands beforehand would give 60. A multiplier of -1 gives 20 - 40 = -20, which stops at 0.
    // days takes 12, and followers then copy that 12, not the earlier 0. Without a
    // modificationType the change is an addition, 40 - 15 = 25, and equal random bounds fix the
    // random one at 3. The obsolete setValue takes valueAdd as the new value: 5, not 45. With
    // elders read as 0, soldiers stay at 40.
    const Case cases[] = {
        {"addValueToValue reads what earlier entries changed",
         R"({"type": "addValueToValue", "valuesToChange": [
             {"lArgument": "followers", "multiplier": 0.1, "rArgument": "soldiers"},
             {"lArgument": "soldiers", "rArgument": "followers"}]})",
         "addValueToValue.addValues",
         {{V::followers, 24}, {V::soldiers, 64}},
         ""},
        {"addValueToValue with a negative multiplier stops at the limit",
         R"({"type": "addValueToValue", "valuesToChange": [
             {"lArgument": "followers", "multiplier": -1, "rArgument": "soldiers"}]})",
         "addValueToValue.addValues",
         {{V::followers, 0}, {V::soldiers, 40}},
         ""},
        {"setValueToValue copies the current value",
         R"({"type": "setValueToValue", "valuesToChange": [
             {"valueToChange": "days", "changeValueTo": "daysCurrentPlayer"},
             {"valueToChange": "followers", "changeValueTo": "days"}]})",
         "setValueToValue.setValues",
         {{V::days, 12}, {V::followers, 12}},
         ""},
        {"changeValue applies each kind of change",
         R"({"type": "changeValue", "valuesToChange": [
             {"modifier": "soldiers", "valueAdd": -15},
             {"modificationType": "set", "modifier": "followers", "valueSet": 70},
             {"modificationType": "addRandom", "modifier": "days",
              "rndRangeAdd": {"min": 3, "max": 3}}]})",
         "changeValue.ChangeValues",
         {{V::soldiers, 25}, {V::followers, 70}, {V::days, 3}},
         ""},
        {"addValue warns and changes as changeValue",
         R"({"type": "addValue", "valuesToChange": [{"modifier": "soldiers", "valueAdd": 5}]})",
         "addValue.addValues",
         {{V::soldiers, 45}},
         "(Rules):'addValues()' is obsolete. Please use 'ChangeValues()' of the script "
         "'changeValue' instead. 'addValues()' will be removed in future releases."},
        {"setValue warns and sets to valueAdd",
         R"({"type": "setValue", "valuesToChange": [{"modifier": "soldiers", "valueAdd": 5}]})",
         "setValue.setValues",
         {{V::soldiers, 5}},
         "(Rules):'setValues()' is obsolete. Please use 'ChangeValues()' of the script "
         "'changeValue' instead. 'setValues()' will be removed in future releases."},
        {"a value without a script is reported and read as 0",
         R"({"type": "addValueToValue", "valuesToChange": [
             {"lArgument": "elders", "rArgument": "soldiers"},
             {"lArgument": "soldiers", "rArgument": "elders"}]})",
         "addValueToValue.addValues",
         {{V::soldiers, 40}},
         "Missing value type: elders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.component, c.operation);
        s.call();
        for (const auto& [type, expected] : c.expected)
            EXPECT_FLOAT_EQ(s.value(type), expected) << valueDefinitions::nameOf(type);
        EXPECT_TRUE(s.logged(c.message)) << c.message;
        // Exactly one warning is expected even in the case where two entries name elders.
        EXPECT_EQ(s.g.log().count(platform::LogLevel::warning),
                  std::string(c.message).empty() ? 0u : 1u);
    }
}

// --- wrapped results ------------------------------------------------------------------------

// Both components choose the result's group now and apply it; neither writes a follow-up card
// (the scene has no deck, so a write would be an error).
TEST(WrappedResultComponents, ChooseTheGroupNowAndLeaveTheFollowUpAlone) {
    // The condition holds for soldiers from 0 to 30. The two groups move followers in opposite
    // directions, so the value afterwards tells which group was applied. The text "rule_line" sits
    // only in the false group, nested in its extras.
    const std::string conditional = R"({"resultType": "conditional",
        "conditions": [{"value": "soldiers", "valueMin": 0, "valueMax": 30}],
        "modifiersTrue": {"valueChanges": [{"modifier": "followers", "valueAdd": 10}]},
        "modifiersFalse": {"valueChanges": [{"modifier": "followers", "valueAdd": -10}],
          "extras": [{"targetType": "gamelog", "newGameLog": {"text": "rule_line"}}]}})";
    struct Case {
        std::string component;
        const char* operation;
    };
    // The same result is wrapped under "effect" in one component and under "changes" in the other,
    // so both have to pass identical checks.
    const Case cases[] = {
        {R"({"type": "MakeChanges", "effect": {"result": )" + conditional + "}}",
         "MakeChanges.ExecuteEffect"},
        {R"({"type": "ResultCheat", "changes": {"result": )" + conditional + "}}",
         "ResultCheat.addCheats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Scene s(c.component, c.operation);
        s.call(); // soldiers 40: the false group
        EXPECT_FLOAT_EQ(s.value(V::followers), 10);
        // Moves soldiers into the condition's range within the same Scene. The second call must
        // then take the true group, 10 + 10 = 20, which shows that the condition is evaluated at
        // each call and not once when the component is built.
        valueManager::instance()->setValue(V::soldiers, 20);
        s.call();
        EXPECT_FLOAT_EQ(s.value(V::followers), 20);
        EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 0u);
    }
    // Built without an operation, so no Caller exists and the effect is never executed. The terms
    // must come from the component's data alone.
    Scene s(cases[0].component);
    const std::vector<std::string> terms = s.component<MakeChanges>().getTranslatableTerms();
    // The term has to be found although it lies in the extras of one conditional group, so
    // collecting has to descend into the nested result.
    EXPECT_NE(std::find(terms.begin(), terms.end(), "rule_line"), terms.end());
}
