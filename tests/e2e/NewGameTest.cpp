// `holdout new`: the game it writes passes `check` without a finding and plays a scripted reign
// to a game over; its files are valid against the schemas it writes beside them and name them
// in "$schema" as the default game's do; it never writes into a folder that holds anything. The same game, broken one
// wiring at a time, shows that `check` finds what would leave it unplayable, where it is written.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../support/Process.hpp"
#include "tools/SchemaValidator.hpp"

using namespace holdout::test;
using holdout::platform::Json;

namespace {

std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// A new game in `dir`/game; fails the test when `holdout new` does.
std::filesystem::path newGame(const TempDir& dir) {
    auto game = dir.path() / "game";
    auto made = runHoldout("new " + quoted(game));
    EXPECT_EQ(made.status, 0) << made.output;
    return game;
}

// The findings of `holdout check --json`; the document's counts in `doc`.
Json checkJson(const std::filesystem::path& content, int& status) {
    auto r = runShell(std::string("'") + HOLDOUT_BINARY + "' check --json --content " +
                      quoted(content) + " 2>/dev/null");
    status = r.status;
    auto doc = holdout::platform::parseJson(r.output);
    EXPECT_TRUE(doc) << r.output;
    return doc ? *doc : Json::object();
}

// Replaces the first `from` in a file of the game with `to` (the test fails if it is not
// there), or with an empty `from` writes the file anew.
void edit(const std::filesystem::path& game, const std::string& file, const std::string& from,
          const std::string& to) {
    if (from.empty()) {
        std::ofstream(game / file, std::ios::binary | std::ios::trunc) << to;
        return;
    }
    std::string text = readAll(game / file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(game / file, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

TEST(NewGame, PassesCheckAndAScriptedReignEndsInAGameOver) {
    TempDir dir;
    auto game = newGame(dir);
    ASSERT_TRUE(std::filesystem::is_regular_file(game / "project.json"));
    EXPECT_NE(readAll(game / "project.json").find("\"gameId\": \"game\""), std::string::npos)
        << "the game id comes from the folder's name, so two new games keep apart saves";

    int status = -1;
    Json doc = checkJson(game, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(doc["errors"], 0) << doc.dump(2);
    EXPECT_EQ(doc["warnings"], 0) << doc.dump(2);

    // Swiping left drains the followers (or the stores): a reign ends within a dozen choices.
    std::string script = "wait 4\n";
    for (int i = 0; i < 16; ++i)
        script += "drag 270 480 60 490 10\nwait 45\n";
    const std::string transcript = dir.file("reign.jsonl");
    auto run = runHoldout("run -q --content " + quoted(game) + " --script '" +
                          dir.write("reign.txt", script) + "' --transcript '" + transcript + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    auto lines = readTranscript(transcript);
    EXPECT_FALSE(ofType(lines, "choice").empty());
    EXPECT_FALSE(ofType(lines, "gameOver").empty())
        << "no reign ended in " << lines.size() << " lines";
    for (const Json& line : ofType(lines, "log"))
        EXPECT_NE(line["level"], "error") << line.dump();

    // Without a script the game runs its frames and says so.
    auto plain = runHoldout("run --content " + quoted(game) + " --frames 30");
    EXPECT_EQ(plain.status, 0) << plain.output;
}

TEST(NewGame, FilesNameTheSchemasWrittenWithThemAndAreValidAgainstThem) {
    namespace fs = std::filesystem;
    TempDir dir;
    auto game = newGame(dir);
    // As the default game: the file kinds by folder, each schema named relative to the file.
    const std::pair<const char*, const char*> kinds[] = {
        {"project.json", "project.schema.json"},
        {"scenes", "scene.schema.json"},
        {"templates", "template.schema.json"},
        {"assets/animations", "animations.schema.json"},
    };
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const fs::path relative = fs::relative(entry.path(), game);
        if (entry.path().extension() != ".json" || *relative.begin() == "schemas") continue;
        SCOPED_TRACE(relative.string());
        const char* schemaFile = nullptr;
        for (const auto& [where, schema] : kinds)
            if (relative == where || relative.parent_path() == where) schemaFile = schema;
        ASSERT_TRUE(schemaFile) << "a file of no known kind";
        std::string error;
        auto doc = holdout::platform::parseJson(readAll(entry.path()), &error);
        ASSERT_TRUE(doc) << error;
        const std::string named = doc->value("$schema", "");
        EXPECT_EQ(fs::path(named).filename(), schemaFile);
        const fs::path schemaPath = entry.path().parent_path() / named;
        ASSERT_TRUE(fs::is_regular_file(schemaPath)) << named << " is not beside the game";
        auto schema = holdout::platform::parseJson(readAll(schemaPath), &error);
        ASSERT_TRUE(schema) << error;
        EXPECT_EQ(holdout::tools::SchemaValidator(*schema).validate(*doc), std::vector<std::string>{});
        ++files;
    }
    EXPECT_GE(files, 7);
    // The schemas are those of this build, as `holdout schema` writes them.
    auto written = runHoldout("schema " + quoted(dir.path() / "now"));
    ASSERT_EQ(written.status, 0) << written.output;
    for (const auto& entry : fs::directory_iterator(dir.path() / "now"))
        EXPECT_EQ(readAll(entry.path()), readAll(game / "schemas" / entry.path().filename()))
            << entry.path().filename();
}

TEST(NewGame, NeverWritesIntoAFolderThatHoldsAnything) {
    TempDir dir;
    dir.write("notes.txt", "mine");
    auto r = runHoldout("new '" + dir.path().string() + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("is not empty"), std::string::npos) << r.output;
    EXPECT_EQ(readAll(dir.path() / "notes.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "project.json"));

    // A file in the folder's place is left alone too.
    r = runHoldout("new '" + dir.file("notes.txt") + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(readAll(dir.path() / "notes.txt"), "mine");

    // An empty folder is taken.
    std::filesystem::create_directories(dir.path() / "empty");
    r = runHoldout("new '" + dir.file("empty") + "' --title 'The Long Night'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(readAll(dir.path() / "empty/project.json").find("\"title\": \"The Long Night\""),
              std::string::npos);
}

TEST(NewGame, CheckFindsEachBrokenWiringWhereItIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> edits; // file, from, to
        const char* severity;
        const char* file; // relative to the game
        const char* path;
        const char* message; // the start of the message
    } cases[] = {
        {"no swipe bindings",
         {{"scenes/Table.json", R"("swipeLeft": [{"call": "/Deck#CardStack.leftSwipe"}],)", ""},
          {"scenes/Table.json", R"("swipeRight": [{"call": "/Deck#CardStack.rightSwipe"}],)", ""}},
         "error",
         "scenes/Table.json",
         "/objects/4/components/0",
         "deck '/Deck': no event list calls its choices"},
        {"no card parent",
         {{"scenes/Table.json", R"("CardParent": "/Canvas/Table",)", ""}},
         "error",
         "scenes/Table.json",
         "/objects/4/components/0",
         "deck '/Deck': no CardParent"},
        {"a meter without game over",
         {{"scenes/Table.json",
           R"("OnMin": [{"call": "/GameState#GameStateManager.executeGameover"}],
                "OnMax": [{"call": "/GameState#GameStateManager.executeGameover"}])",
           R"("OnMin": [], "OnMax": [])"}},
         "warning",
         "scenes/Table.json",
         "/objects/2/children/0/components/0",
         "value 'followers' is shown on a meter but neither"},
        {"a follow-up in no group",
         {{"scenes/Table.json", R"(, "groupCards": ["card_stranger_returns"])",
           R"(, "groupCards": [])"}},
         "error",
         "templates/card_stranger.json",
         "/components/4/Results/resultRight/modifiers/followUpCard",
         "follow-up card 'card_stranger_returns' is in no group of deck '/Deck'"},
        {"a card without EventScript",
         {{"templates/card_plain.json", "",
           R"({"name": "card_plain", "components": [{"type": "RectTransform"}]})"},
          {"scenes/Table.json", R"(["card_storm", "card_stranger"])",
           R"(["card_storm", "card_stranger", "card_plain"])"}},
         "error",
         "templates/card_plain.json",
         "",
         "card 'card_plain' of deck '/Deck' has no EventScript"},
        {"a term with no row",
         {{"lang/terms.csv", "storm_title,The storm\n", ""}},
         "warning",
         "lang/terms.csv",
         "",
         "term 'storm_title' is used by the content but has no row in the sheet"},
        {"a row nothing uses",
         {{"lang/terms.csv", "term,en\n", "term,en\nold_title,Old\n"}},
         "warning",
         "lang/terms.csv",
         "",
         "term 'old_title' is in the sheet but no content uses it"},
        {"a language without a text",
         {{"lang/terms.csv", "term,en\n", "term,en,de\n"},
          {"lang/terms.csv", "storm_title,The storm\n", "storm_title,The storm,Der Sturm\n"}},
         "warning",
         "lang/terms.csv",
         "",
         "term 'storm_question' has no 'de' text"},
        // A misspelt field of a card the scene places is one error, in the card's own file.
        {"a misspelt field",
         {{"templates/card_storm.json", R"("valueAdd": -20)", R"("valueAd": -20)"}},
         "error",
         "templates/card_storm.json",
         "/components/4/Results/resultLeft/modifiers/valueChanges/0/valueAd",
         "unknown field of resultModifier; did you mean valueAdd?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto game = newGame(dir);
        for (const auto& [file, from, to] : c.edits)
            edit(game, file, from, to);
        int status = -1;
        Json doc = checkJson(game, status);
        EXPECT_EQ(status, std::string(c.severity) == "error" ? 1 : 0);
        const std::string file = (game / c.file).string();
        int found = 0, others = 0;
        for (const Json& f : doc["findings"]) {
            if (f["severity"] == "note") continue;
            const std::string message = f["message"].get<std::string>();
            if (f["file"] == file && f["path"] == c.path && f["severity"] == c.severity &&
                message.rfind(c.message, 0) == 0)
                ++found;
            else
                ++others;
        }
        EXPECT_EQ(found, 1) << doc.dump(2);
        // A term row missing from a language is reported for each of its terms; anything else
        // is the one finding.
        if (std::string(c.name) != "a language without a text") {
            EXPECT_EQ(others, 0) << doc.dump(2);
        }
    }
}
