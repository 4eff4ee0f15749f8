// The JSON reader: every failure of the library is a located message (never an exception),
// nesting has a limit, and keys written twice are found with their JSON path.
#include <gtest/gtest.h>

#include "platform/data/Json.hpp"
#include "platform/data/JsonReader.hpp"

using namespace holdout::platform;

namespace {

// Runs texts through parseJson and checks what comes back: no value and an error with line and
// column for bad text, a value for good text. Generated bracket chains probe the nesting limit
// from both sides. The optional third argument collects the paths of repeated keys, which do not
// make the parse fail.
std::string nested(std::size_t levels, const char* open = "[", const char* close = "]") {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i)
        text += open;
    for (std::size_t i = 0; i < levels; ++i)
        text += close;
    return text;
}

} // namespace

TEST(JsonReader, EveryLibraryFailureIsALocatedMessage) {
    // Brackets in strings and comments do not count as levels. In the mixed case 255 objects of 5
    // characters fill columns 1 to 1275, the object with the "[" key is level 256, and the array
    // at column 1290 is level 257, the first one refused.
    const std::size_t limit = JsonReader::maxDepth;
    struct Case {
        // A std::string and not a C string, because one text holds a NUL byte and must keep its
        // full length of 10.
        std::string text;
        // Compared as a prefix, so the wording after "syntax error" is left open.
        std::string error;
    } cases[] = {
        {R"({"valueAdd": 1e999})", "/valueAdd: line 1, column 14: expected a number between "
                                   "-1.797693e+308 and 1.797693e+308, got 1e999"},
        {"{\"objects\": [{\"name\": \"a\"},\n  {\"n\": -1e400}]}",
         "/objects/1/n: line 2, column 9: expected a number between -1.797693e+308 and "
         "1.797693e+308, got -1e400"},
        {R"({"list": [1, 2, 1e999]})", "/list/2: line 1, column 17: expected a number"},
        {R"({"a": 1,})", "/: line 1, column 9: syntax error"},
        {R"({"a": {"b": [true, nul]}})", "/a/b/1: line 1, column 23: syntax error"},
        {"{\"a\": \"\xff\"}", "/a: line 1, column 8: syntax error"},
        {"[1] [2]", "/: line 1, column 5: syntax error"},
        {"", "/: line 1, column 1: syntax error"},
        {nested(limit + 1), "line 1, column 257: nesting deeper than 256 levels"},
        {nested(100000), "line 1, column 257: nesting deeper than 256 levels"},
        {"// deep [\n" + nested(limit - 1, "{\"k\":", "") + "{\"[\": /* { */ [",
         "line 2, column 1290: nesting deeper than 256 levels"},
        {std::string("{}\0garbage", 10), "line 1, column 3: a NUL byte"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Cut to 40 characters, or a failure would print 100000 brackets.
        EXPECT_FALSE(parseJson(c.text, &error)) << c.text.substr(0, 40);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text.substr(0, 40);
    }
}

TEST(JsonReader, ContainersNestUpToTheLimit) {
    auto deepest = parseJson(nested(JsonReader::maxDepth));
    ASSERT_TRUE(deepest);
    std::size_t depth = 0;
    for (const Json* j = &*deepest; j->is_array(); j = &(*j)[0]) {
        ++depth;
        // The innermost array is counted first and then ends the walk, as it has no element 0 to
        // step into.
        if (j->empty()) break;
    }
    EXPECT_EQ(depth, JsonReader::maxDepth);
    auto commented =
        parseJson("// a comment\n{\"a\": [1, 2.5, \"x\", null, true], /* b */ \"b\": {}}");
    ASSERT_TRUE(commented);
    EXPECT_EQ(compactJson(*commented), R"({"a":[1,2.5,"x",null,true],"b":{}})");
}

TEST(JsonReader, KeysWrittenTwiceAreFoundWithTheirPathAndTheLastValueIsKept) {
    std::vector<std::string> duplicates;
    auto json =
        parseJson(R"({"objects": [{"name": "a"}, {"name": "b", "active": true, "name": "c"}],
                              "first": 1, "objects": [{"name": "d", "name": "e"}]})",
                  nullptr, &duplicates);
    ASSERT_TRUE(json);
    // Paths come in text order. The first one lies inside the "objects" array that the second
    // "objects" then replaces, and it is still reported.
    EXPECT_EQ(duplicates,
              (std::vector<std::string>{"/objects/1/name", "/objects", "/objects/0/name"}));
    EXPECT_EQ(compactJson(*json), R"({"objects":[{"name":"e"}],"first":1})")
        << "in place of the first, as before";

    // Large objects keep an index of their keys; the answer is the same.
    std::string wide = "{";
    for (int i = 0; i < 1000; ++i)
        wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // The loop leaves a trailing comma, so these two repeats also close the text correctly: 1002
    // members written, 1000 kept.
    wide += "\"k500\": -1, \"k999\": -2}";
    json = parseJson(wide, nullptr, &duplicates);
    ASSERT_TRUE(json);
    // The vector still held three paths from the parse above, so parseJson has to start the list
    // anew.
    EXPECT_EQ(duplicates, (std::vector<std::string>{"/k500", "/k999"}));
    EXPECT_EQ(json->size(), 1000u);
    EXPECT_EQ((*json)["k500"], -1);
    EXPECT_EQ((*json)["k1"], 1);
}
