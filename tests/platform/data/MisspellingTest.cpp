// Misspelt designer data: an unknown field, object key or component type is an error naming the
// nearest known names, an enumeration name that is not one lists the nearest few (never all of a
// long enumeration), and saved records still take fields they do not know.
#include <gtest/gtest.h>

#include "../../support/GameWorld.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/NearestNames.hpp"
#include "platform/record/Record.hpp"
#include "rules/EventScript.hpp"

using namespace holdout;
using namespace holdout::platform;

// Checks how wrong names in data are reported, from the bottom up. First come the distance between
// two names and the choice of suggestions, then the messages for struct fields and enumeration
// names, then those for object keys and component types built through a whole game world. Reading
// a saved record is the exception: there an unknown field is skipped and the rest is still read.
TEST(NearestNames, DistanceCountsEditsAndHalvesCaseDifferences) {
    struct Case {
        const char* a;
        const char* b;
        // An edit costs 2 and a change of case 1. Swapping two neighbours is one edit, so
        // "vlaueAdd" is 2 from "valueAdd"; "" to "abc" is three insertions, 6.
        std::size_t halfSteps;
    } cases[] = {
        {"valueAdd", "valueAdd", 0}, {"valueAd", "valueAdd", 2},  {"vlaueAdd", "valueAdd", 2},
        {"ValueAdd", "valueAdd", 1}, {"valueAdx", "valueAdd", 2}, {"", "abc", 6},
        {"soldeirs", "soldiers", 2}, {"followers", "elders", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestNames::distance(c.a, c.b), c.halfSteps) << c.a << " / " << c.b;
        // The distance must not depend on which name is the misspelt one.
        EXPECT_EQ(NearestNames::distance(c.b, c.a), c.halfSteps) << c.b << " / " << c.a;
    }
}

TEST(NearestNames, SuggestsOnlyNearNamesNearestFirst) {
    const std::vector<std::string_view> names = {"valueSet", "valueAdd", "modifier", "x"};
    // "valueAdd" is one insertion away, 2 half steps; "valueSet" needs three edits, 6 half steps,
    // and is left out.
    EXPECT_EQ(NearestNames::didYouMean("valueAd", names), "did you mean valueAdd?");
    // "valueSet" is one edit away and "valueAdd" two, so both are near enough and the closer one
    // leads.
    EXPECT_EQ(NearestNames::didYouMean("valueSed", names), "did you mean valueSet or valueAdd?");
    // The third argument caps the number of names, and the nearest is the one that stays.
    EXPECT_EQ(NearestNames::didYouMean("valueSed", names, 1), "did you mean valueSet?");
    EXPECT_EQ(NearestNames::didYouMean("chance", names), "");
    EXPECT_EQ(NearestNames::didYouMean("y", names), ""); // one letter of one is no misspelling
    EXPECT_EQ(NearestNames::listed({"a", "b", "c"}), "a, b or c");
}

TEST(Misspelling, UnknownFieldsAndEnumNamesAreErrorsWithTheNearestNames) {
    struct Case {
        const char* json;
        // Compared whole, not as a prefix, so the "chance" case also shows that nothing is
        // suggested when no name is near.
        const char* message;
    } cases[] = {
        {R"({"valueAd": 5})",
         "test: /valueAd: unknown field of resultModifier; did you mean valueAdd?"},
        {R"({"modifer": 1})",
         "test: /modifer: unknown field of resultModifier; did you mean modifier?"},
        {R"({"chance": 1})", "test: /chance: unknown field of resultModifier"},
        {R"({"modifier": "soldeirs"})", "test: /modifier: expected a valueDefinitions.values name "
                                        "or number, got \"soldeirs\"; did "
                                        "you mean soldiers?"},
        {R"({"modificationType": "sett"})",
         "test: /modificationType: expected a EventScript.E_ModificationType name or number, got "
         "\"sett\"; did you mean set?"},
        // A short enumeration is listed whole when nothing is near; a long one is not.
        {R"({"modificationType": "multiply"})",
         "test: /modificationType: expected a EventScript.E_ModificationType name or number, got "
         "\"multiply\"; one of add, set, setRandom or addRandom"},
        {R"({"modifier": "zzzzzzzzzzzz"})", "test: /modifier: expected a valueDefinitions.values "
                                            "name or number, got \"zzzzzzzzzzzz\""},
    };
    for (const Case& c : cases) {
        EventScript::resultModifier m;
        // A mark to compare with: were "valueAd" taken for its nearest name, the 5 would replace
        // this 7.
        m.valueAdd = 7;
        LoadContext ctx("test");
        ctx.setLogging(false);
        FieldCodec<EventScript::resultModifier>::read(m, *parseJson(c.json), ctx);
        // Fatal on a mismatch, because the next check reads the first message.
        ASSERT_EQ(ctx.errorCount(), 1) << c.json;
        EXPECT_EQ(ctx.messages()[0], c.message);
        EXPECT_EQ(m.valueAdd, 7.0f) << "a misspelt field changes nothing";
    }
}

TEST(Misspelling, SavedRecordsTakeFieldsTheyDoNotKnow) {
    // A field a later version no longer declares must not make a stored record unreadable.
    EventScript::resultModifier m;
    std::string error;
    // The same kind of unknown field is an error through FieldCodec::read above; here the call
    // succeeds and valueAdd is still read.
    EXPECT_TRUE(Record::fromJson(m, R"({"valueAdd": 3, "retired": true})", &error)) << error;
    EXPECT_EQ(m.valueAdd, 3.0f);
}

TEST(Misspelling, ObjectKeysAndComponentTypesAreErrorsWithTheNearestNames) {
    test::GameWorld g;
    // The path ends at the wrong key itself, but for an unknown component type it ends at the
    // component, /components/0, not at its "type".
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"name": "A", "childern": []})",
         "test: /childern: unknown object key 'childern'; did you mean children?"},
        {R"({"name": "A", "components": [{"type": "ValueScrpit"}]})",
         "test: /components/0: unknown component type 'ValueScrpit'; did you mean ValueScript?"},
        {R"({"name": "A", "components": [{"type": "ValueScript", "valueTpye": "soldiers"}]})",
         "test: /components/0/valueTpye: unknown field of ValueScript; did you mean valueType?"},
    };
    // The key that names an editor's schema is no misspelling.
    ASSERT_TRUE(g.build(R"({"$schema": "../schemas/object.json", "name": "A",
                            "components": [{"type": "ValueScript", "valueType": "soldiers"}]})"));
    // Both counts are unsigned, so a sum of 0 means neither an error nor a warning.
    EXPECT_EQ(g.log().count(LogLevel::error) + g.log().count(LogLevel::warning), 0u);
    for (const auto& c : cases) {
        // One world serves all the cases, so without this a message from an earlier build could
        // satisfy the checks.
        g.log().clear();
        // The result is not checked: this test is about what the log says, not about whether an
        // object comes back.
        g.build(c.json);
        EXPECT_TRUE(g.log().contains(c.message))
            << c.json << "\n"
            << (g.log().entries().empty() ? std::string() : g.log().entries()[0].text);
        // The search above is given only the text, so the level is checked apart.
        EXPECT_GE(g.log().count(LogLevel::error), 1u) << c.json;
    }
}
