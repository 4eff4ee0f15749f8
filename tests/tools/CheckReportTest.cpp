// The findings of holdout check: log lines split into file, JSON path and message; a template's
// problem kept once (not again through a template extending it or a scene's instance of it,
// while the same message elsewhere stays); the usual warnings summarised; the JSON form.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../support/Process.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "tools/CheckReport.hpp"

using namespace holdout;
using namespace holdout::test;
using platform::LogLevel;

TEST(CheckReport, SplitsLinesIntoFilePathAndMessage) {
    struct Case {
        const char* text;
        const char* file;
        const char* path;
        const char* message;
    } cases[] = {
        {"game/scenes/Main.json: /objects/0/name: expected a name, got 3", "game/scenes/Main.json",
         "/objects/0/name", "expected a name, got 3"},
        {"game/templates/deep.json: line 1, column 257: nesting deeper than 256 levels",
         "game/templates/deep.json", "", "line 1, column 257: nesting deeper than 256 levels"},
        {"project.json: /firstScene: expected a scene name", "project.json", "/firstScene",
         "expected a scene name"},
        {"Duplicate of card 'good' in group 'main' found: here", "", "",
         "Duplicate of card 'good' in group 'main' found: here"},
        {"CardStack: no fallback card", "", "", "CardStack: no fallback card"},
    };
    for (const Case& c : cases) {
        tools::CheckFinding f = tools::CheckReport::parse({LogLevel::error, c.text});
        EXPECT_EQ(f.file, c.file) << c.text;
        EXPECT_EQ(f.path, c.path) << c.text;
        EXPECT_EQ(f.message, c.message) << c.text;
        EXPECT_EQ(f.text, c.text);
    }
}

TEST(CheckReport, KeepsEachProblemOnceWhereItIsWritten) {
    TempDir dir;
    // `TempDir::write` creates no folders, so `templates` must exist before the three files are
    // written.
    std::filesystem::create_directories(dir.path() / "templates");
    dir.write("templates/Base.json", R"({"name": "Base"})");
    dir.write("templates/Card.json", R"({"extends": "Base", "name": "Card"})");
    dir.write("templates/Other.json", R"({"name": "Other"})");
    platform::AssetDatabase assets(dir.path().string());
    // The log lines are built from paths the database itself resolves, so both sides spell a file
    // the same way. The scene is never written; only its name matters.
    const std::string templates = assets.resolve("templates") + "/";
    const std::string scene = assets.resolve("scenes/Main.json");
    // Starts with a slash so that it works both as a path of its own after a file name and as the
    // tail of a longer one: "/objects/2/Card" + `bad` gives
    // "/objects/2/Card/components/0/valueAd".
    const std::string bad = "/components/0/valueAd: unknown field of resultModifier";

    tools::CheckReport report(assets);
    // Eight errors go in and four stay. The lines for `Card.json`, the repeated `Base.json`, and
    // objects 2 and 3 all lead back to the first one, object 2 by way of Card extending Base.
    // Object 4 has no template name in its path, and object 5 points at component 1, where no
    // template reported anything, so both stay.
    report.add({{LogLevel::error, templates + "Base.json: " + bad},
                {LogLevel::error, templates + "Card.json: " + bad}, // the base's, merged in
                {LogLevel::error, templates + "Base.json: " + bad}, // a second build
                {LogLevel::error, scene + ": /objects/2/Card" + bad},
                {LogLevel::error, scene + ": /objects/3/children/0/Base" + bad},
                // The same message at a place of its own is a problem of its own.
                {LogLevel::error, templates + "Other.json: " + bad},
                {LogLevel::error, scene + ": /objects/4" + bad},
                {LogLevel::error,
                 scene + ": /objects/5/Card/components/1/valueAd: unknown field of resultModifier"},
                {LogLevel::warning, "Value type 'smarts' is not assigned to any 'valueScript'."},
                {LogLevel::warning, "Value type 'luck' is not assigned to any 'valueScript'."},
                {LogLevel::warning, "2 value types are not linked to value scripts."},
                {LogLevel::info, "No duplicate cards in 'allCards' found."}});
    // Comes after the last `add` and before the findings, counts and printed forms are read.
    report.finish();
    std::vector<std::string> kept;
    for (const tools::CheckFinding& f : report.findings())
        if (f.level == LogLevel::error) kept.push_back(f.text);
    // Compares order as well as content: the kept errors stand in the order they were added.
    EXPECT_EQ(
        kept,
        (std::vector<std::string>{
            templates + "Base.json: " + bad, templates + "Other.json: " + bad,
            scene + ": /objects/4" + bad,
            scene + ": /objects/5/Card/components/1/valueAd: unknown field of resultModifier"}));
    EXPECT_EQ(report.errors(), 4u);
    // All three warnings are of the usual kind, so none is left as a plain one. The count of 2
    // covers 'smarts' and 'luck'; the closing "2 value types are not linked" line does not make it
    // 3.
    EXPECT_EQ(report.warnings(), 0u);
    EXPECT_EQ(report.usualWarnings(), 2u);

    std::ostringstream text;
    // Without the verbose flag the info line and the single usual warnings are hidden, and one
    // note with their number stands in for them.
    report.printText(text, false);
    EXPECT_EQ(text.str().find("[info]"), std::string::npos);
    EXPECT_EQ(text.str().find("'smarts'"), std::string::npos);
    EXPECT_NE(text.str().find("[note] 2 value types are not assigned to any 'valueScript'"),
              std::string::npos)
        << text.str();
    // The same report is printed again, so the short form must not have dropped the lines it hid.
    std::ostringstream verbose;
    report.printText(verbose, true);
    EXPECT_NE(verbose.str().find("[warning] Value type 'smarts' is not assigned"),
              std::string::npos);
    EXPECT_NE(verbose.str().find("[info] No duplicate cards"), std::string::npos);

    std::ostringstream json;
    report.printJson(json, false, 1, 3);
    auto doc = platform::parseJson(json.str());
    // Must be an ASSERT: the lines below dereference `doc`, which is empty if the output does not
    // parse.
    ASSERT_TRUE(doc) << json.str();
    EXPECT_EQ((*doc)["errors"], 4);
    EXPECT_EQ((*doc)["warnings"], 0);
    EXPECT_EQ((*doc)["usualWarnings"], 2);
    // The first finding shows the split of a whole log line: the part up to ": " as file, the
    // slash part as path, the rest as message.
    const platform::Json& first = (*doc)["findings"][0];
    EXPECT_EQ(first["severity"], "error");
    EXPECT_EQ(first["file"], templates + "Base.json");
    EXPECT_EQ(first["path"], "/components/0/valueAd");
    EXPECT_EQ(first["message"], "unknown field of resultModifier");
    EXPECT_EQ((*doc)["findings"].size(), 5u); // four errors and the note
    // The note follows the errors, so with four of them it sits at index 4.
    EXPECT_EQ((*doc)["findings"][4]["severity"], "note");
}
