// Content folder: template overrides merged onto their base (children by name, components by
// type, in order), the content checks of the folder itself, and reading a content file.
#include <gtest/gtest.h>
#include <sys/stat.h> // mkfifo: a named pipe where a content file should be

#include <fstream>

#include "../prefs/TempFolder.hpp"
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

// A content file is read whole, bytes as they are; a folder or a named pipe at its path is
// refused at once (a pipe would otherwise wait for a writer), and the text given is untouched.
TEST(ContentFile, ReadsAWholeFileAndRefusesFoldersAndPipesAtOnce) {
    TempFolder folder;
    std::string text(70000, 'x'); // more than one read's worth
    text[0] = '\0';
    text.back() = '\n';
    std::ofstream(folder.file("big.json"), std::ios::binary) << text;
    std::ofstream(folder.file("empty.json"), std::ios::binary).flush();
    ASSERT_EQ(::mkfifo(folder.file("pipe.json").c_str(), 0600), 0);

    std::string read;
    ASSERT_TRUE(readTextFile(folder.file("big.json"), read));
    EXPECT_EQ(read, text);
    ASSERT_TRUE(readTextFile(folder.file("empty.json"), read));
    EXPECT_EQ(read, "");
    for (const char* refused : {"pipe.json", "missing.json", ""}) {
        std::string kept = "kept";
        EXPECT_FALSE(readTextFile(folder.file(refused), kept)) << refused;
        EXPECT_EQ(kept, "kept") << refused;
    }
}
