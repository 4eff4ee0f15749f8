// Conditions: range ends, every compare type, missing scripts, the one-time notice of item
// conditions, dictionary conditions against the stored text, list evaluation through every
// entry point, the draw's batch agreeing with the single test, and loading from JSON.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/GameWorld.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/LoadContext.hpp"
#include "records/GameDictionary.hpp"
#include "records/InventoryItem.hpp"
#include "rules/Condition.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using V = valueDefinitions::values;
using Type = Condition::E_ConditionType;
using Cmp = Condition::E_ConditionCompareType;

namespace {

// A registry with one script per listed type; values are set directly by the tests.
class ConditionScene {
public:
    // Builds a "Values" object holding the valueManager, with one child per listed type. The type
    // text serves as both the child's name and its valueType, so {"soldiers"} gives an object
    // called "soldiers" whose script answers for V::soldiers.
    explicit ConditionScene(std::initializer_list<std::string> types) {
        std::string json =
            R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)";
        // The separator goes before each child except the first, since JSON allows no comma after
        // the last element.
        bool first = true;
        for (auto& t : types) {
            json += std::string(first ? "" : ", ") + R"({"name": ")" + t +
                    R"(", "components": [{"type": "ValueScript", "valueType": ")" + t + R"("}]})";
            first = false;
        }
        g.build(json + "]}");
        g.frames(1); // scripts register before their first frame
        // Tests compare the whole log, down to a size of 0, so lines written while the scene
        // starts must not count.
        g.log().clear();
    }
    // Writes the field itself, so a test can use numbers such as -50 or 2.001 as they are. The
    // result of the lookup is dereferenced at once, so the type must be one that was passed to the
    // constructor.
    void set(V type, float v) { vm().getFirstFittingValue(type)->value = v; }
    valueManager& vm() { return *valueManager::instance(); }
    platform::Log& log() { return g.log(); }

    GameWorld g;
};

// Leaves the type at its default, which is the standard range test.
Condition standard(V value, float lo, float hi) {
    Condition c;
    c.value = value;
    c.valueMin = lo;
    c.valueMax = hi;
    return c;
}

Condition compare(V left, Cmp type, V right) {
    Condition c;
    c.type = Type::compareValues;
    c.value = left;
    c.compareType = type;
    c.rValue = right;
    return c;
}

// The item asset of the item conditions, as the catalog would hold it.
InventoryItem& medkit() {
    // One static item, built by the lambda on first use. Its address therefore stays valid for the
    // references that itemCondition makes from it, and its assetName is the name quoted in
    // medkitNotice.
    static InventoryItem item = [] {
        InventoryItem i;
        i.assetName = "medkit";
        return i;
    }();
    return item;
}

// The value is left at its default, `name`. A condition is false before its type matters when its
// value has no script, so a scene must list "name" for the item branch to be reached.
Condition itemCondition() {
    Condition c;
    c.type = Type::items;
    c.item = platform::AssetRef<InventoryItem>(&medkit());
    return c;
}

// Like itemCondition, this keeps the value `name` and needs a script for it. The comparer "yes" is
// only a starting text that a test may replace.
Condition dictionaryCondition(const std::string& key) {
    Condition c;
    c.type = Type::dictionaryEquals;
    c.gamedictionary_key = key;
    c.gamedictionary_comparer = "yes";
    return c;
}

const std::string medkitNotice =
    "Condition on item 'medkit' needs an Inventory in the scene; it counts as not met.";

// Reads into a default Condition, so a field absent from the text keeps its default. The count is
// assigned, not added to, so one variable can serve several loads in a row.
Condition loadCondition(const std::string& text, int& errors) {
    Condition c;
    platform::LoadContext ctx("cards/test.json");
    platform::fieldsOf<Condition>().readObject(c, *platform::parseJson(text), ctx);
    // Warnings are counted too, so an expected 0 means that the load had nothing at all to report.
    errors = ctx.errorCount() + ctx.warningCount();
    return c;
}

} // namespace

TEST(ConditionStandard, RangeIncludesBothEnds) {
    ConditionScene s({"soldiers"});
    const Condition c = standard(V::soldiers, 10, 20);
    struct Case {
        float v;
        bool met;
    };
    for (Case k : {Case{10, true}, Case{15, true}, Case{20, true}, Case{9.99f, false},
                   Case{20.01f, false}}) {
        s.set(V::soldiers, k.v);
        EXPECT_EQ(s.vm().getConditionMet(c), k.met) << k.v;
    }
    EXPECT_EQ(s.log().entries().size(), 0u) << "no logs without showDebug";
}

TEST(ConditionStandard, ShowDebugLogsTheTestAndTheScriptsObject) {
    ConditionScene s({"soldiers"});
    s.set(V::soldiers, 12.5f);
    EXPECT_TRUE(s.vm().getConditionMet(standard(V::soldiers, 10, 20), true));
    // This range is met but showDebug is false, so the call must add nothing; the four lines
    // expected below come from the first and third calls alone.
    EXPECT_TRUE(s.vm().getConditionMet(standard(V::soldiers, 0.5f, 1e8f), false));
    EXPECT_FALSE(s.vm().getConditionMet(standard(V::soldiers, 13, 20), true));
    std::vector<std::string> lines;
    for (auto& e : s.log().entries())
        lines.push_back(e.text);
    // Each debugged test writes two entries: the outcome with minimum, value and maximum, then the
    // name of the script's object. The second is "soldiers" because the scene names each child
    // after its type.
    EXPECT_EQ(lines, (std::vector<std::string>{"True: 10 12.5 20", "soldiers", "False: 13 12.5 20",
                                               "soldiers"}));
}

TEST(ConditionCompare, EveryCompareTypeComparesLeftWithRight) {
    ConditionScene s({"soldiers", "followers"});
    struct Case {
        Cmp type;
        float left, right;
        bool met;
    };
    // The equalsAsInt rows fix the rounding as nearest with halves going to the even number: 2.5
    // becomes 2 and equals 2, 3.5 becomes 4 and so differs from 3, and 2.6 becomes 3. The last row
    // uses a number outside the enumeration with 2 against 2, which would be met if it were taken
    // for any of the forms that accept equality.
    const Case cases[] = {
        {Cmp::greaterThan, 3, 2, true},
        {Cmp::greaterThan, 2, 2, false},
        {Cmp::greaterThan, 2, 3, false},
        {Cmp::greaterThanOrEqual, 2, 2, true},
        {Cmp::greaterThanOrEqual, 1.9f, 2, false},
        {Cmp::equals, 2, 2, true},
        {Cmp::equals, 2.001f, 2, false},
        {Cmp::equalsAsInt, 2.001f, 2, true},
        {Cmp::equalsAsInt, 2.5f, 2, true},
        {Cmp::equalsAsInt, 3.5f, 3, false},
        {Cmp::equalsAsInt, 3.5f, 4, true},
        {Cmp::equalsAsInt, 2.6f, 2, false},
        {Cmp::lessThan, 1, 2, true},
        {Cmp::lessThan, 2, 2, false},
        {Cmp::lessThan, 3, 2, false},
        {Cmp::lessThanOrEqual, 2, 2, true},
        {Cmp::lessThanOrEqual, 2.1f, 2, false},
        {static_cast<Cmp>(6), 2, 2, false},
    };
    for (const Case& k : cases) {
        s.set(V::soldiers, k.left);
        s.set(V::followers, k.right);
        EXPECT_EQ(s.vm().getConditionMet(compare(V::soldiers, k.type, V::followers)), k.met)
            << platform::enumText(k.type) << " " << k.left << " vs " << k.right;
    }
    EXPECT_EQ(s.log().entries().size(), 0u) << "an undefined compare type is silent";
}

TEST(ConditionCompare, MissingRightValueIsFalseAndAnErrorOnlyWithShowDebug) {
    ConditionScene s({"soldiers"});
    const Condition c = compare(V::soldiers, Cmp::lessThan, V::adready);
    // With -50 on the left, a missing right value read as 0 would make lessThan true. The expected
    // false shows that absence itself decides.
    s.set(V::soldiers, -50);
    EXPECT_FALSE(s.vm().getConditionMet(c));
    EXPECT_EQ(s.log().entries().size(), 0u);
    EXPECT_FALSE(s.vm().getConditionMet(c, true));
    // Both counts are 1 after two calls, so the error comes from the call with showDebug alone.
    EXPECT_EQ(s.log().countOf("The value 'adready' is null."), 1u);
    EXPECT_EQ(s.log().count(platform::LogLevel::error), 1u);
}

TEST(ConditionMissingValue, EveryTypeIsFalseWithoutAScriptOfItsValue) {
    ConditionScene s({"soldiers"});
    Condition item = itemCondition(); // value stays `name`, which has no script
    Condition entry = dictionaryCondition("bridge");
    // The range is wide enough to hold any ordinary value, including 0, so only the missing script
    // can make this false.
    Condition wide = standard(V::coins, -1e9f, 1e9f);
    Condition cmp = compare(V::coins, Cmp::lessThanOrEqual, V::soldiers);
    // showDebug is on, yet the log must stay empty. A missing left value ends the test silently,
    // unlike a missing right value, which is reported under showDebug.
    for (const Condition* c : {&item, &entry, &wide, &cmp})
        EXPECT_FALSE(s.vm().getConditionMet(*c, true));
    EXPECT_EQ(s.log().entries().size(), 0u) << "not even the missing-inventory notice";
    // The one-time notice is not used up by a test that ended before the item was looked at.
    EXPECT_FALSE(item.unavailableReported);
}

TEST(ConditionUnavailableRecords, ItemConditionsAreNotMetAndSayItOncePerRecord) {
    // "name" is listed because the item conditions keep that default value; without its script
    // they would be false with no notice.
    ConditionScene s({"name"});
    Condition first = itemCondition();
    Condition second = itemCondition();
    // Three tests of one record must leave a single notice, so the record remembers having given
    // it.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(s.vm().getConditionMet(first));
    EXPECT_EQ(s.log().countOf(medkitNotice), 1u);
    EXPECT_FALSE(s.vm().getConditionMet(second));
    EXPECT_EQ(s.log().countOf(medkitNotice), 2u) << "each record gives its own notice";
    EXPECT_EQ(s.log().count(platform::LogLevel::error), 2u);
}

// The stored text equals the comparer exactly; an absent key reads as the empty text.
TEST(ConditionDictionary, ComparesTheStoredTextExactlyThroughEveryEntryPoint) {
    ConditionScene s({"name"});
    GameDictionary::SetEntry("camp", "Holdout");
    GameDictionary::SetEntry("blank", "");
    struct Case {
        const char* key;
        const char* comparer;
        bool met;
    };
    // The rows cover letter case, a trailing space and the empty text. "blank" and "absent" both
    // match "", so a condition cannot tell a stored empty text from a missing key.
    for (Case k : {Case{"camp", "Holdout", true}, Case{"camp", "holdout", false},
                   Case{"camp", "Holdout ", false}, Case{"camp", "", false},
                   Case{"blank", "", true}, Case{"absent", "", true},
                   Case{"absent", "Holdout", false}}) {
        Condition c = dictionaryCondition(k.key);
        c.gamedictionary_comparer = k.comparer;
        Condition::Batch batch(s.vm());
        EXPECT_EQ(s.vm().getConditionMet(c), k.met) << k.key << " = '" << k.comparer << "'";
        EXPECT_EQ(batch.met(c), k.met) << k.key << " = '" << k.comparer << "'";
    }
    EXPECT_EQ(s.log().entries().size(), 0u);
}

TEST(ConditionUndefinedType, IsFalseWithTheNotImplementedError) {
    ConditionScene s({"name"});
    Condition c;
    // A number outside the enumeration. Its error is logged without showDebug, whereas an
    // undefined compare type is false in silence.
    c.type = static_cast<Type>(7);
    c.valueMin = -1e9f; // would be met as a standard test
    c.valueMax = 1e9f;
    EXPECT_FALSE(s.vm().getConditionMet(c));
    EXPECT_TRUE(
        s.log().contains("The evaluation type '7' for the condition is not implemented yet."));
}

TEST(ConditionList, EmptyAndAbsentListsAreMetOnEveryEntryPoint) {
    const std::vector<Condition> none;
    {
        // The inner scope ends this world before ConditionScene makes its own further down.
        GameWorld g; // not even a registry
        EXPECT_TRUE(EventScript::AreConditinsForResultMet(nullptr));
        EXPECT_TRUE(EventScript::AreConditinsForResultMet(none));
        EXPECT_TRUE(ConditionsAndEffects::AreConditionsMet(nullptr));
        EXPECT_TRUE(ConditionsAndEffects::AreConditionsMet(ConditionsAndEffects::C_Conditions{}));
        // Without a registry no value has a script, so a condition cannot hold.
        EXPECT_FALSE(EventScript::AreConditinsForResultMet(
            std::vector<Condition>{standard(V::name, -1e9f, 1e9f)}));
    }
    ConditionScene s({"soldiers"});
    EXPECT_TRUE(s.vm().AreConditinsForResultMet(none));
}

TEST(ConditionList, EveryEntryPointNeedsAllConditions) {
    ConditionScene s({"soldiers", "followers"});
    s.set(V::soldiers, 50);
    s.set(V::followers, 10);
    // Both hold at first: 50 lies in 40 to 60, and 50 is greater than 10.
    ConditionsAndEffects::C_Conditions wrapped{
        {standard(V::soldiers, 40, 60), compare(V::soldiers, Cmp::greaterThan, V::followers)}};
    // Evaluates the same list afresh on each call, once through each of the four entry points, so
    // their verdicts can be compared before and after a value changes.
    auto allForms = [&] {
        return std::vector<bool>{s.vm().AreConditinsForResultMet(wrapped.conditions),
                                 EventScript::AreConditinsForResultMet(&wrapped.conditions),
                                 ConditionsAndEffects::AreConditionsMet(&wrapped),
                                 wrapped.AreConditionsMet()};
    };
    EXPECT_EQ(allForms(), std::vector<bool>(4, true));
    // Soldiers stay at 50, inside the first range, while 50 > 55 is false. An entry point that
    // looked at the first condition alone would still answer true.
    s.set(V::followers, 55); // breaks only the second condition
    EXPECT_EQ(allForms(), std::vector<bool>(4, false));
}

TEST(ConditionList, FirstFalseConditionEndsTheEvaluation) {
    ConditionScene s({"name", "soldiers"});
    s.set(V::soldiers, 5);
    // The item condition's notice serves as a trace of evaluation. Soldiers are 5, outside 10 to
    // 20, so the list must end before the item condition and leave no notice.
    std::vector<Condition> failsFirst{standard(V::soldiers, 10, 20), itemCondition()};
    EXPECT_FALSE(s.vm().AreConditinsForResultMet(failsFirst));
    EXPECT_FALSE(s.log().contains(medkitNotice)) << "the item condition was evaluated";

    // Now 5 lies in 0 to 20 and the item condition is reached. The list is false in both halves,
    // so only the log tells them apart. The itemCondition here is a new record whose notice has
    // not been given yet.
    std::vector<Condition> passesFirst{standard(V::soldiers, 0, 20), itemCondition()};
    EXPECT_FALSE(s.vm().AreConditinsForResultMet(passesFirst));
    EXPECT_TRUE(s.log().contains(medkitNotice));
}

TEST(ConditionBatch, GivesTheVerdictOfTheSingleTestForEveryKindOfCondition) {
    ConditionScene s({"name", "soldiers", "followers"});
    s.set(V::soldiers, 12);
    // 12.4 against 12 separates the compare types: 12 is less than 12.4, equal once both are
    // rounded, and not equal as they stand.
    s.set(V::followers, 12.4f);
    // The range 0 to 100 would hold for 12, so falling back to the standard test would show up as
    // true.
    Condition undefined = standard(V::soldiers, 0, 100);
    undefined.type = static_cast<Type>(9);
    const std::vector<Condition> cases = {
        standard(V::soldiers, 12, 20),
        standard(V::soldiers, 12.5f, 20),
        standard(V::coins, -1e9f, 1e9f),
        compare(V::soldiers, Cmp::lessThan, V::followers),
        compare(V::soldiers, Cmp::equalsAsInt, V::followers),
        compare(V::soldiers, Cmp::equals, V::followers),
        compare(V::soldiers, Cmp::greaterThan, V::coins),
        compare(V::coins, Cmp::lessThan, V::soldiers),
        itemCondition(),
        dictionaryCondition("bridge"),
        undefined,
    };
    // Matched to the cases by index, so a case added or moved above needs the same change here.
    const std::vector<bool> expected = {true,  false, false, true,  true, false,
                                        false, false, false, false, false};
    // Created after the values are set; this one batch then answers all the cases as well as the
    // allMet calls below.
    Condition::Batch batch(s.vm());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Condition& c = cases[i];
        EXPECT_EQ(s.vm().getConditionMet(c), expected[i]) << "case " << i;
        EXPECT_EQ(batch.met(c), expected[i]) << "case " << i;
        // inRange takes only a value and its limits, so it can be compared with the verdict for
        // standard conditions alone. The coins case among them covers a value without a script.
        if (c.type == Type::standard) {
            EXPECT_EQ(batch.inRange(c.value, c.valueMin, c.valueMax), expected[i]) << "case " << i;
        }
    }
    // Indices 0, 3 and 4 are all expected true. The second list puts the false case 1 (12 is below
    // 12.5) between two true ones, so neither its first nor its last condition gives the answer
    // away.
    EXPECT_TRUE(batch.allMet({cases[0], cases[3], cases[4]}));
    EXPECT_FALSE(batch.allMet({cases[0], cases[1], cases[3]}));
}

TEST(ConditionLoading, EnumerationsByNameOrNumberAndDefaultsForAbsentFields) {
    GameWorld g;
    int errors = 0;
    const Condition byName =
        loadCondition(R"({"type": "compareValues", "value": "soldiers", "valueMin": 5,
        "compareType": "equalsAsInt", "rValue": "adready", "itemCompareType": "lessThan",
        "item": "medkit", "itemCmpValue": 3, "gamedictionary_key": "k", "gamedictionary_comparer": "v"})",
                      errors);
    EXPECT_EQ(errors, 0);
    // The same record with its enumerations as numbers. It ties each number to a name, such as 3
    // to equalsAsInt and 18 to adready, so reordering an enumeration breaks this test. Both texts
    // omit valueMax to show its default of 100.
    const Condition byNumber =
        loadCondition(R"({"type": 1, "value": 5, "valueMin": 5, "compareType": 3,
        "rValue": 18, "itemCompareType": 2, "item": "medkit", "itemCmpValue": 3,
        "gamedictionary_key": "k", "gamedictionary_comparer": "v"})",
                      errors);
    EXPECT_EQ(errors, 0);
    for (const Condition* c : {&byName, &byNumber}) {
        EXPECT_EQ(c->type, Type::compareValues);
        EXPECT_EQ(c->value, V::soldiers);
        EXPECT_EQ(c->valueMin, 5);
        EXPECT_EQ(c->valueMax, 100) << "absent field keeps its default";
        EXPECT_EQ(c->compareType, Cmp::equalsAsInt);
        EXPECT_EQ(c->rValue, V::adready);
        EXPECT_EQ(c->itemCompareType, EventScript::E_ItemCompareType::lessThan);
        EXPECT_EQ(c->item.name(), "medkit");
        EXPECT_EQ(c->itemCmpValue, 3);
        EXPECT_EQ(c->gamedictionary_key, "k");
        EXPECT_EQ(c->gamedictionary_comparer, "v");
    }

    // An unknown name and a number outside the enumeration are reported once each, which gives the
    // 2. Neither stops the load, and both fields keep their defaults.
    const Condition wrong = loadCondition(R"({"type": "itemz", "compareType": 6})", errors);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(wrong.type, Type::standard);
    EXPECT_EQ(wrong.compareType, Cmp::greaterThan);
}

TEST(ConditionLoading, WrappedListsLoadAndFieldsKeepTheirDeclaredOrder) {
    GameWorld g;
    ConditionsAndEffects::C_Conditions wrapped;
    platform::LoadContext ctx("items/medkit.json");
    platform::fieldsOf<ConditionsAndEffects::C_Conditions>().readObject(
        wrapped,
        *platform::parseJson(
            R"({"conditions": [{"value": "health", "valueMin": 1}, {"type": "items"}]})"),
        ctx);
    EXPECT_EQ(ctx.errorCount(), 0);
    ASSERT_EQ(wrapped.conditions.size(), 2u);
    EXPECT_EQ(wrapped.conditions[0].value, V::health);
    EXPECT_EQ(wrapped.conditions[1].type, Type::items);

    // Compares the complete list of field names in order, so adding, renaming or moving a field of
    // Condition must be matched here.
    std::vector<std::string> names;
    for (auto& f : platform::fieldsOf<Condition>().list())
        names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"type", "value", "valueMin", "valueMax", "compareType",
                                        "rValue", "itemCompareType", "item", "itemCmpValue",
                                        "gamedictionary_key", "gamedictionary_comparer"}));
}
