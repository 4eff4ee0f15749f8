// Test-plan expectations: every comparison holding and failing, numbers against float fields,
// text and JSON values, a non-number with an ordering, field paths, and the script lines.
#include <gtest/gtest.h>

#include "frontends/headless/Expectation.hpp"
#include "frontends/headless/Script.hpp"

using holdout::headless::Expectation;
using holdout::headless::Script;
using holdout::headless::ScriptCommand;
using holdout::platform::Json;

TEST(Expectation, ComparisonsHoldAndFail) {
    struct Case {
        Json actual;
        const char* op;
        const char* expected;
        bool holds;
    } cases[] = {
        {47.0, "==", "47", true},
        {47.0, "==", "46", false},
        {0.1f, "==", "0.1", true}, // a float field read back against the decimal written
        {47.0, "!=", "46", true},
        {47.0, "!=", "47.0", false},
        {47.0, "<", "48", true},
        {47.0, "<", "47", false},
        {47.0, "<=", "47", true},
        {47.0, "<=", "46.5", false},
        {47.0, ">", "46", true},
        {47.0, ">", "47", false},
        {47.0, ">=", "47", true},
        {47.0, ">=", "50", false},
        {"card_storm", "==", "card_storm", true}, // bare text is a string
        {"card_storm", "==", "\"card_storm\"", true},
        {"card_storm", "!=", "card_storm", false},
        {true, "==", "true", true},
        {true, "==", "false", false},
        {Json::array({1, 2}), "==", "[1, 2]", true},
        {"a quiet day", "contains", "quiet", true},
        {"a quiet day", "contains", "storm", false},
        {Json::array({"c1", "c2"}), "contains", "c2", true},
        {Json::array({1.0, 2.0}), "contains", "3", false},
        {Json{{"groupIndex", 0}}, "contains", "groupIndex", true},
        {5.0, "contains", "5", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Expectation::holds(c.actual, c.op, c.expected, why), c.holds)
            << c.actual.dump() << " " << c.op << " " << c.expected;
        EXPECT_TRUE(why.empty()) << why;
    }
}

TEST(Expectation, AnOrderingOfANonNumberFailsAndSaysSo) {
    for (auto [actual, expected] :
         {std::pair<Json, const char*>{"card_storm", "3"}, {3.0, "many"}}) {
        std::string why;
        EXPECT_FALSE(Expectation::holds(actual, "<", expected, why));
        EXPECT_NE(why.find("is not a number"), std::string::npos) << why;
    }
}

TEST(Expectation, FieldPathsWalkObjectsAndLists) {
    Json fields =
        Json::parse(R"({"value": 3, "lastCardIndex": {"groupIndex": 2}, "cards": ["a", "b"]})");
    ASSERT_NE(Expectation::field(fields, "lastCardIndex.groupIndex"), nullptr);
    EXPECT_EQ(*Expectation::field(fields, "lastCardIndex.groupIndex"), 2);
    EXPECT_EQ(*Expectation::field(fields, "cards.1"), "b");
    for (const char* missing : {"nope", "cards.2", "cards.x", "value.sub", "lastCardIndex.nope"})
        EXPECT_EQ(Expectation::field(fields, missing), nullptr) << missing;
}

TEST(Expectation, ScriptLinesParseAndBadOnesNameTheirLine) {
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse(
        "seed 9\nexpect /Values/soldiers#ValueScript.value >= 40 \n"
        "expect /A#T.name == two words\nexpect card card_storm\nexpect gameOver\nexplain\n",
        script, error))
        << error;
    ASSERT_EQ(script.commands().size(), 6u);
    EXPECT_EQ(script.seed(), 9u);
    const ScriptCommand& field = script.commands()[1];
    EXPECT_EQ(field.kind, ScriptCommand::Kind::Expect);
    EXPECT_EQ(field.target, "/Values/soldiers#ValueScript.value");
    EXPECT_EQ(field.op, ">=");
    EXPECT_EQ(field.text, "40");
    EXPECT_EQ(field.line, 2);
    EXPECT_EQ(script.commands()[2].text, "two words");
    EXPECT_EQ(script.commands()[3].expect, ScriptCommand::Expect::Card);
    EXPECT_EQ(script.commands()[3].text, "card_storm");
    EXPECT_EQ(script.commands()[4].expect, ScriptCommand::Expect::GameOver);
    EXPECT_EQ(script.commands()[5].kind, ScriptCommand::Kind::Explain);

    ASSERT_TRUE(Script::parse("wait 1\n", script, error));
    EXPECT_FALSE(script.seed().has_value());

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"wait 1\nexpect /A#T.f =~ 3\n", "line 2: unknown comparison '=~'"},
        {"expect /A#T == 3\n", "line 1: expected a field as '/Path#Type.field'"},
        {"expect /A#T.f ==\n", "line 1: expected 'expect /Path#Type.field OP VALUE'"},
        {"expect card\n", "line 1: expected 'expect /Path#Type.field OP VALUE'"},
        {"wait 1\nseed 3\n", "line 2: 'seed N' must be the first command"},
        {"seed many\n", "line 1: expected 'seed N'"},
        {"explain all\n", "line 1: expected 'explain' alone"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(Script::parse(b.text, script, error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}
