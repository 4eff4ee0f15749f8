// Content folder: template overrides merged onto their base (children by name, components by
// type, in order), and the content checks of the folder itself.
#include <gtest/gtest.h>

#include "platform/data/AssetDatabase.hpp"

using namespace holdout::platform;

TEST(TemplateMerge, ListsMergeByNameOrTypeInOrderAndAppendTheRest) {
    struct Case {
        const char* base;
        const char* overrides;
        const char* merged;
    } cases[] = {
        // Children by name: a match merges, a new name is appended after the base's children.
        {R"({"children": [{"name": "a", "active": true}, {"name": "b"}]})",
         R"({"children": [{"name": "b", "tag": "x"}, {"name": "c"}]})",
         R"({"children":[{"name":"a","active":true},{"name":"b","tag":"x"},{"name":"c"}]})"},
        // A name written twice matches the base's children of that name one after the other.
        {R"({"children": [{"name": "a", "n": 1}, {"name": "a", "n": 2}]})",
         R"({"children": [{"name": "a", "m": 1}, {"name": "a", "m": 2}, {"name": "a", "m": 3}]})",
         R"({"children":[{"name":"a","n":1,"m":1},{"name":"a","n":2,"m":2},{"name":"a","m":3}]})"},
        // Components by type; a component without a type and other lists are appended or replaced.
        {R"({"components": [{"type": "T", "x": 1}, {"type": "U"}], "tags": [1, 2]})",
         R"({"components": [{"type": "U", "y": 2}, {"x": 3}], "tags": [3]})",
         R"({"components":[{"type":"T","x":1},{"type":"U","y":2},{"x":3}],"tags":[3]})"},
        // Names that are not strings still match equal names.
        {R"({"children": [{"name": 7}, {"name": "7"}]})", R"({"children": [{"name": 7, "k": 1}]})",
         R"({"children":[{"name":7,"k":1},{"name":"7"}]})"},
        // Objects merge recursively; other values are replaced.
        {R"({"limits": {"min": 0, "max": 10}, "name": "x"})",
         R"({"limits": {"max": 5}, "name": "y"})", R"({"limits":{"min":0,"max":5},"name":"y"})"},
    };
    for (const Case& c : cases) {
        Json base = *parseJson(c.base);
        AssetDatabase::mergeObject(base, *parseJson(c.overrides));
        EXPECT_EQ(compactJson(base), c.merged) << c.overrides;
    }
}
