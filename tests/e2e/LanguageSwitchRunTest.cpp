// The player's choice of language, headless, on a small game with two columns in its sheet:
// switching draws every text again in the new language and reopens the screen it was made on,
// the choice holds over a restart, `--lang` still overrides it, and a code the sheet lacks
// changes nothing; the default game's sheet of one language offers no switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// Writes the smallest game the tests need under the test's temporary folder and returns its
// content folder, which goes to the program as `--content`.
std::filesystem::path twoLanguageGame(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "game/scenes");
    std::filesystem::create_directories(dir.path() / "game/lang");
    dir.write("game/project.json",
              R"({"gameId": "holdout-language-test", "scenes": ["Main"], "firstScene": "Main"})");
    // The header row gives the language codes and each later row one term. A code without a column
    // here, such as fr, is one the sheet lacks.
    dir.write("game/lang/terms.csv",
              "term,en,de\nhello,Hello,Hallo\nlanguage_name,English,Deutsch\n");
    // Greeting names the term `hello`, not its wording, so the text it shows tells which column
    // was read. Settings starts inactive, so a freshly loaded scene shows it only if something
    // opens it. The paths in the components must match the object names.
    dir.write("game/scenes/Main.json", R"({"objects": [
        {"name": "Translation", "components": [{"type": "TranslationManager"}]},
        {"name": "Greeting", "components": [{"type": "Text"},
            {"type": "TextReplacementDisplay", "textField": {"textField": "/Greeting#Text"}, "text": "hello"}]},
        {"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Settings", "active": false},
        {"name": "Opener", "components": [{"type": "ObjectSwitch", "activateGOs": ["/Settings"]}]},
        {"name": "Next", "components": [{"type": "Button"}]},
        {"name": "Switch", "components": [{"type": "LanguageSwitch", "languageText": "/Name#Text",
            "reopen": "/Settings", "nextButton": "/Next#Button"}]}]})");
    return dir.path() / "game";
}

std::string textOf(const std::vector<Json>& lines, const std::string& path, int nth) {
    const Json* e = inspected(lines, path, nth);
    return e ? e->at("component").at("fields").at("text").get<std::string>() : "<none>";
}

} // namespace

TEST(LanguageSwitchRun, SwitchingRedrawsEveryTextReopensTheSettingsAndIsRemembered) {
    TempDir dir;
    const std::string game = twoLanguageGame(dir).string();
    // Each use of this block adds one result per path, so the index in the checks below is the
    // stage: 0 at the start, 1 after the switch to German, 2 after the refused fr, 3 after the
    // restart. Another block put in between shifts the later indices.
    const std::string look =
        "inspect /Greeting#Text\ninspect /Name#Text\ninspect /Settings\ninspect /Next#Button\n";
    const std::string store = "--prefs '" + dir.file("prefs.sqlite") + "' --content '" + game + "'";
    // Settings is opened before the language changes, because the check on reopening needs a
    // screen that was open at the switch.
    auto lines = runScript(dir, "switch",
                           "wait 3\n" + look +
                               "call /Opener#ObjectSwitch.switchObjects\n"
                               "call /Switch#LanguageSwitch.nextLanguage\nwait 3\n" +
                               look + "call /Switch#LanguageSwitch.setLanguage fr\nwait 3\n" +
                               look + "restart\nwait 3\n" + look,
                           store);
    EXPECT_EQ(textOf(lines, "/Greeting#Text", 0), "Hello");
    EXPECT_EQ(textOf(lines, "/Name#Text", 0), "English");
    const Json* next = inspected(lines, "/Next#Button");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ((*next)["component"]["fields"]["interactable"], true)
        << "two languages: the switch is offered";
    EXPECT_EQ(textOf(lines, "/Greeting#Text", 1), "Hallo") << "the switch draws the texts again";
    EXPECT_EQ(textOf(lines, "/Name#Text", 1), "Deutsch");
    const Json* reopened = inspected(lines, "/Settings", 1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ((*reopened)["activeSelf"], true)
        << "the rebuilt scene shows the screen the switch was made on";
    EXPECT_EQ(textOf(lines, "/Greeting#Text", 2), "Hallo")
        << "a language the sheet lacks changes nothing";
    EXPECT_EQ(textOf(lines, "/Greeting#Text", 3), "Hallo") << "the choice holds over a restart";
    const Json* closed = inspected(lines, "/Settings", 3);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ((*closed)["activeSelf"], false) << "a new start opens no screen";

    // This run must come second and share the preferences file: the first one left German stored
    // there, so "Hello" can only come from `--lang en`.
    auto forced = runScript(dir, "forced", "wait 3\n" + look, store + " --lang en");
    EXPECT_EQ(textOf(forced, "/Greeting#Text", 0), "Hello") << "--lang overrides the stored choice";
}

TEST(LanguageSwitchRun, ASheetOfOneLanguageOffersNoSwitch) {
    TempDir dir;
    const std::string button = "/Canvas/SettingsScreen/Panel/Language/Next#Button";
    const std::string name = "/Canvas/SettingsScreen/Panel/Language/Next/Label#Text";
    // The method is called directly, since the button takes no press here: the name must still
    // read English afterwards.
    auto lines =
        runScript(dir, "one",
                  "wait 6\ncall /Settings/Language#LanguageSwitch.nextLanguage\nwait 3\ninspect " +
                      button + "\ninspect " + name + "\n");
    const Json* shown = inspected(lines, button);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["component"]["fields"]["interactable"], false);
    EXPECT_EQ(textOf(lines, name, 0), "English");
}
