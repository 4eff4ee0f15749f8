// The schema validator on small schemas, one case per keyword it knows: each case is a value
// that passes and one that fails with the problem at its path. Also a reference that names
// nothing, and a oneOf without a discriminator that two alternatives match.
#include <gtest/gtest.h>

#include "platform/data/Json.hpp"
#include "tools/SchemaValidator.hpp"

using holdout::platform::Json;
using holdout::tools::SchemaValidator;

TEST(SchemaValidator, ChecksEachKeywordAndLocatesTheProblem) {
    // `good` must give no problem and `bad` exactly one, whose full text is `problem`. A problem
    // of the value itself has the path "/".
    struct Case {
        const char* what;
        Json schema, good, bad;
        std::string problem;
    };
    // The value [1] fits neither form: it is too short for the array, which needs 2 items, and it
    // is no object. One summary is expected, not the problems of each form.
    const Json point = Json::parse(R"({"anyOf": [
        {"type": "array", "items": {"type": "number"}, "minItems": 2, "maxItems": 3},
        {"type": "object", "properties": {"x": {"type": "number"}}, "additionalProperties": false}]})");
    // A number is an integer by its value, not by how it is written, so 2.0 passes and 2.5 fails.
    // An enum compares without converting, so 1 does not match true. In the last case 1.5 is only
    // a number, while 1 is both a number and an integer and so matches two alternatives where one
    // is allowed.
    const std::vector<Case> cases = {
        {"integer", {{"type", "integer"}}, 2.0, 2.5, "/: expected integer, got 2.5"},
        {"type list", Json::parse(R"({"type": ["string", "null"]})"), nullptr, 3,
         R"(/: expected ["string","null"], got 3)"},
        {"enum of names and numbers", Json::parse(R"({"enum": ["add", "set", 0, 1]})"), 1, "plus",
         R"(/: "plus" is not one of the allowed values)"},
        {"bool is not 1 in an enum of true", Json::parse(R"({"enum": [true]})"), true, 1,
         "/: 1 is not one of the allowed values"},
        {"pattern", Json::parse(R"({"type": "string", "pattern": "^#"})"), "#fff", "red",
         R"(/: "red" does not match "^#")"},
        {"closed object",
         Json::parse(R"({"type": "object", "properties": {"a": {"type": "integer"}},
                                          "additionalProperties": false})"),
         Json::parse(R"({"a": 1})"), Json::parse(R"({"a": 1, "b": 2})"), "/b: unknown key"},
        {"required", Json::parse(R"({"type": "object", "required": ["call"]})"),
         Json::parse(R"({"call": "x"})"), Json::object(), "/: the key \"call\" is missing"},
        {"items at their index", Json::parse(R"({"type": "array", "items": {"type": "string"}})"),
         Json::parse(R"(["a", "b"])"), Json::parse(R"(["a", 2])"), "/1: expected string, got 2"},
        {"anyOf", point, Json::parse("[1, 2]"), Json::parse("[1]"),
         "/: [1] has none of the allowed forms (array or object)"},
        {"$ref", Json::parse(R"({"$ref": "#/$defs/n", "$defs": {"n": {"type": "number"}}})"), 1,
         "1", R"(/: expected number, got "1")"},
        {"$ref to nothing", Json::parse(R"({"$ref": "#/$defs/gone"})"), Json(), 1,
         R"(/: the schema's reference "#/$defs/gone" names nothing)"},
        {"oneOf matched twice",
         Json::parse(R"({"oneOf": [{"type": "number"}, {"type": "integer"}]})"), 1.5, 1,
         "/: 1 matches 2 of the alternatives, not one"},
    };
    for (const Case& c : cases) {
        SchemaValidator validator(c.schema);
        if (c.what != std::string("$ref to nothing")) { // nothing passes a broken reference
            EXPECT_TRUE(validator.validate(c.good).empty()) << c.what;
        }
        const auto problems = validator.validate(c.bad);
        // ASSERT, because front() needs an entry. The exact count also shows that a mistake is not
        // reported a second time.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems.front(), c.problem) << c.what;
    }
}

TEST(SchemaValidator, OneOfKeyedByAConstIsDecidedByIt) {
    // Each alternative fixes "type" to a const of its own, and the references are resolved from
    // the root of the schema, although they stand inside "items".
    const Json schema = Json::parse(R"({
        "type": "array",
        "items": {"oneOf": [{"$ref": "#/$defs/a"}, {"$ref": "#/$defs/b"}]},
        "$defs": {
            "a": {"type": "object", "properties": {"type": {"const": "A"}, "size": {"type": "integer"}},
                  "additionalProperties": false},
            "b": {"type": "object", "properties": {"type": {"const": "B"}, "name": {"type": "string"}},
                  "additionalProperties": false}}})");
    // One validator serves all three calls, so the problems of one call must not turn up in the
    // result of the next.
    SchemaValidator validator(schema);
    EXPECT_TRUE(
        validator.validate(Json::parse(R"([{"type": "A", "size": 2}, {"type": "B"}])")).empty());
    // "type" selects b, so only b's verdict is reported. "size" is unknown there, even though a
    // declares it, and no general message about the alternatives appears.
    EXPECT_EQ(validator.validate(Json::parse(R"([{"type": "B", "size": 2}])")),
              std::vector<std::string>{"/0/size: unknown key"});
    // No alternative has the const "C", so the problem is placed at the "type" key and not at the
    // whole item.
    EXPECT_EQ(validator.validate(Json::parse(R"([{"type": "C"}])")),
              std::vector<std::string>{"/0/type: \"C\" is not one of the allowed values"});
}
