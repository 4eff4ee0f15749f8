// The story-state checks of holdout check: faulty placeholders in any cell of the term sheet,
// located by term and column, and game dictionary keys that conditions or placeholders read but
// nothing writes, located by file and JSON path; and the same through the command.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/Process.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "tools/StoryStateCheck.hpp"

using namespace holdout;
using namespace holdout::test;
using Strings = std::vector<std::string>;

namespace {

// A small game: a scene whose deck group reads "gate" and whose input field writes "camp", a
// card that reads "camp" and "bridge" (the second by number), a base card whose extra writes
// "mood" and whose unused dictionary record names "ghost", and a sheet with good and bad
// placeholders, among them item placeholders (the game ships one item, the medkit).
std::string writeContent(const TempDir& dir) {
    namespace fs = std::filesystem;
    for (const char* folder : {"game/scenes", "game/templates", "game/lang", "game/assets/items"})
        fs::create_directories(dir.path() / folder);
    dir.write("game/project.json",
              R"({"gameId": "story-check", "scenes": ["Main"], "firstScene": "Main"})");
    dir.write("game/scenes/Main.json", R"({"objects": [
        {"name": "Deck", "components": [{"type": "CardStack", "allCards": [{"groupName": "g",
          "subStackCondition": [{"type": "dictionaryEquals", "gamedictionary_key": "gate"}], "groupCards": ["card"]}]}]},
        {"name": "Field", "components": [{"type": "GameDictionary_InputField", "DictionaryKey": "camp"}]}]})");
    dir.write("game/templates/base.json", R"({"name": "base", "components": [{"type": "EventScript",
        "changeExtrasOnCardDespawn": [{"targetType": "dictionary", "dictionaryChange": {"key": "mood", "value": "calm"}},
                                      {"targetType": "gamelog", "dictionaryChange": {"key": "ghost"}}]}]})");
    dir.write("game/templates/card.json",
              R"({"extends": "base", "name": "card", "components": [{"type": "EventScript",
        "conditions": [{"type": "dictionaryEquals", "gamedictionary_key": "camp", "gamedictionary_comparer": ""},
                       {"type": 3, "gamedictionary_key": "bridge"},
                       {"type": "standard", "gamedictionary_key": "notADictionaryCondition"}]}]})");
    dir.write("game/lang/terms.csv",
              "term,en,de\n"
              "fine,\"Day {value=days}, {dict=camp} {dict=mood}\",Tag {value=days}\n"
              "typo,{valu=days},{value=Days}\n"
              "{dict=ghost} in the term itself,,\n"
              "late,\"{change=left,value=health}\",\n"
              "kit,{item=medkit},{item=sword}\n");
    dir.write("game/assets/items/medkit.json", R"({"itemName": "Medkit", "category": "medicine"})");
    return dir.file("game");
}

} // namespace

TEST(StoryStateCheck, LocatesFaultyPlaceholdersAndKeysThatNothingWrites) {
    TempDir dir;
    const std::string content = writeContent(dir);
    platform::AssetDatabase assets(content);
    assets.loadProject();
    platform::LocalizationTable sheet;
    std::string error;
    ASSERT_TRUE(sheet.loadFile(content + "/lang/terms.csv", &error)) << error;
    Strings errors, warnings;
    tools::StoryStateCheck check(
        assets, sheet, [&](platform::LogLevel level, const std::string& text) {
            (level == platform::LogLevel::error ? errors : warnings).push_back(text);
        });
    EXPECT_EQ(check.run(), 6u);
    const std::string csv = content + "/lang/terms.csv: term '";
    EXPECT_EQ(errors,
              (Strings{csv + "typo', column 'en': placeholder {valu=days}: unknown keyword 'valu'",
                       csv + "typo', column 'de': placeholder {value=Days}: unknown value 'Days'",
                       csv + "late', column 'en': placeholder {change=left,value=health}: 'change' "
                             "stands before any known 'value'"}));
    const std::string unwritten = "' is read, but no result or input field writes it";
    EXPECT_EQ(
        warnings,
        (Strings{
            content +
                "/templates/card.json: /components/0/conditions/1/gamedictionary_key: the game "
                "dictionary key 'bridge" +
                unwritten,
            content +
                "/scenes/Main.json: /objects/0/components/0/allCards/0/subStackCondition/0/"
                "gamedictionary_key: the game dictionary key 'gate" +
                unwritten,
            csv +
                "{dict=ghost} in the term itself', column 'term': the game dictionary key 'ghost" +
                unwritten}));
}

TEST(StoryStateCheck, HoldoutCheckReportsThemAndFails) {
    TempDir dir;
    const std::string content = writeContent(dir);
    auto r = runHoldout("check --content '" + content + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("[error] " + content +
                            "/lang/terms.csv: term 'typo', column 'en': placeholder "
                            "{valu=days}: unknown keyword 'valu'"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("[error] " + content +
                            "/lang/terms.csv: term 'kit', column 'de': placeholder "
                            "{item=sword}: unknown item 'sword'"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("{item=medkit}"), std::string::npos) << "an item the game ships";
    EXPECT_NE(r.output.find("[warning] " + content +
                            "/templates/card.json: /components/0/conditions/1/"
                            "gamedictionary_key: the game dictionary key 'bridge'"),
              std::string::npos)
        << r.output;
}
