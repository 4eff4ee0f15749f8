// The JSON Schemas of the content: the committed ones (content/schemas/) are what `holdout
// schema` writes now, every file of the default game is valid against the schema of its kind
// and names it in its "$schema" key, and a planted mistake (a misspelt field of an asset or of
// a card's component, an enumeration name that is none) is caught once, where it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../support/Process.hpp"
#include "platform/data/Json.hpp"
#include "tools/ContentKinds.hpp"
#include "tools/SchemaValidator.hpp"
#include "tools/SchemaWriter.hpp"

using namespace holdout;
using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

const fs::path content = HOLDOUT_DEFAULT_CONTENT;

// A text that does not parse is recorded as a failure under the name in `what`, with the parser's
// message, and the caller gets a default Json, so no empty optional is ever dereferenced.
platform::Json parsed(const std::string& text, const std::string& what) {
    std::string error;
    auto json = platform::parseJson(text, &error);
    EXPECT_TRUE(json) << what << ": " << error;
    return json ? *json : platform::Json();
}

// The keys are bare file names such as "scene.schema.json", the form schemaFileOf returns, so
// problemsOf can look a schema up without building a path.
std::map<std::string, platform::Json> committedSchemas() {
    std::map<std::string, platform::Json> out;
    for (const auto& entry : fs::directory_iterator(content / "schemas"))
        out[entry.path().filename().string()] =
            parsed(readAll(entry.path()), entry.path().string());
    return out;
}

// The problems of a content file's text against the committed schema of its kind.
std::vector<std::string> problemsOf(const std::string& relative, const std::string& text) {
    // The kind follows from the relative path alone. The text may therefore differ from the file
    // on disk, or belong to a path that does not exist, such as "templates/row.json" below.
    const std::string schemaFile =
        tools::SchemaWriter::schemaFileOf(relative, tools::ContentKinds::all());
    EXPECT_FALSE(schemaFile.empty()) << relative << " is of no content kind";
    // EXPECT_FALSE does not leave the function, so this return does. It gives one entry, not an
    // empty list, because an empty list would read as a valid file.
    if (schemaFile.empty()) return {"no schema"};
    // Read on the first call and kept for the whole run, which also keeps the reference taken from
    // it valid. A schema that is not committed makes at() throw, which fails the test.
    static const auto schemas = committedSchemas();
    const platform::Json& schema = schemas.at(schemaFile);
    return tools::SchemaValidator(schema).validate(parsed(text, relative));
}

// Changes the first occurrence only. If `from` is no longer in the content, the test fails here,
// rather than going on with an unchanged text as if the mistake had been planted.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(ContentSchemas, CommittedSchemasAreWhatHoldoutSchemaWritesNow) {
    // The command writes into a folder of its own, so the committed schemas stay as they are and
    // can be compared.
    TempDir dir;
    auto out = runHoldout("schema '" + dir.path().string() + "'");
    ASSERT_EQ(out.status, 0) << out.output;
    std::map<std::string, std::string> written, committed;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        written[entry.path().filename().string()] = readAll(entry.path());
    for (const auto& entry : fs::directory_iterator(content / "schemas"))
        committed[entry.path().filename().string()] = readAll(entry.path());
    // Equal maps alone would not notice a schema that is gone from both sides. A new content kind
    // with its own schema needs this number raised.
    EXPECT_EQ(written.size(), 7u);
    EXPECT_TRUE(written == committed)
        << "content/schemas/ is out of date with the field declarations: run `holdout schema` "
           "and commit content/schemas/";
}

TEST(ContentSchemas, EveryContentFileIsValidAgainstItsSchemaAndNamesIt) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        // generic_string uses forward slashes on every platform, which the "schemas/" prefix test
        // below relies on.
        const std::string relative = fs::relative(entry.path(), content).generic_string();
        if (entry.path().extension() != ".json" || relative.rfind("schemas/", 0) == 0) continue;
        ++files;
        const std::string text = readAll(entry.path());
        for (const std::string& problem : problemsOf(relative, text))
            ADD_FAILURE() << relative << ": " << problem;
        const std::string schemaFile =
            tools::SchemaWriter::schemaFileOf(relative, tools::ContentKinds::all());
        const std::string expected =
            fs::relative(content / "schemas" / schemaFile, entry.path().parent_path())
                .generic_string();
        EXPECT_EQ(parsed(text, relative).value("$schema", ""), expected) << relative;
    }
    // Without a lower bound, a wrong content path or filter that finds hardly any files would let
    // the loop pass unnoticed.
    EXPECT_GT(files, 100u);
}

TEST(ContentSchemas, PlantedMistakesAreCaughtOnceWhereTheyAreWritten) {
    struct Plant {
        std::string file, from, to, problem;
    };
    // A misspelt key gives one problem, not two: the closed schema reports the unknown name, and
    // the absence of the right one is not reported because the field may be left out.
    const std::vector<Plant> plants = {
        {"assets/items/ammunition.json", "\"maxItems\"", "\"maxItem\"", "/maxItem: unknown key"},
        {"templates/card_airdrop.json", "\"valueAdd\": 16", "\"valueAd\": 16",
         "/components/0/Results/resultLeft/modifiers/valueChanges/0/valueAd: unknown key"},
        {"templates/card_airdrop.json", "\"modificationType\": \"add\"",
         "\"modificationType\": \"plus\"",
         "/components/0/Results/resultLeft/modifiers/valueChanges/0/modificationType: \"plus\" "
         "is not one of the allowed values"},
        {"project.json", "\"firstScene\"", "\"firstscene\"", "/firstscene: unknown key"},
    };
    for (const Plant& p : plants) {
        const auto problems = problemsOf(p.file, replaced(readAll(content / p.file), p.from, p.to));
        // ASSERT, because front() below needs a non-empty list. It also ends the test at the first
        // plant that is missed or reported twice.
        ASSERT_EQ(problems.size(), 1u)
            << p.file << " with " << p.to << ": " << (problems.empty() ? "none" : problems.front());
        EXPECT_EQ(problems.front(), p.problem);
    }
}

// The views' shown states are records written in place (or null for none), checked field by
// field like any other record.
TEST(ContentSchemas, SharedStatesOfTheViewsAreCheckedAsTheirRecords) {
    struct Case {
        std::string component, field, value;
        std::size_t problems;
    };
    const std::vector<Case> cases = {
        {"Quest_UIItem", "_questState", R"({"questKey": "radio", "activeState": "active"})", 0},
        {"Quest_UIItem", "_questState", "null", 0},
        {"Quest_UIItem", "_questState", R"({"questKy": "radio"})", 1},
        {"Quest_UIItem", "_questState", R"({"activeState": "begun"})", 1},
        {"Inventory_UIItem", "itemAmount", R"({"itemKey": "medkit", "amount": 2})", 0},
        {"Inventory_UIItem", "itemAmount", R"({"amount": "two"})", 1},
        {"Inventory_UIItem", "itemAmount", "7", 1},
    };
    for (const Case& c : cases) {
        // The value is pasted in as raw JSON, so it must be a complete JSON value. With "null" the
        // second case becomes {"name": "row", "components": [{"type": "Quest_UIItem",
        // "_questState": null}]}.
        const std::string text = R"({"name": "row", "components": [{"type": ")" + c.component +
                                 R"(", ")" + c.field + R"(": )" + c.value + "}]}";
        EXPECT_EQ(problemsOf("templates/row.json", text).size(), c.problems) << text;
    }
}
