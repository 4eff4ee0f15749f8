// `holdout check` and `holdout terms` on the default game and on broken or damaged content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../support/Process.hpp"

using namespace holdout::test;

TEST(CheckCommand, DefaultGameIsCleanAndBrokenContentFailsWithLocatedErrors) {
    auto clean = runHoldout("check");
    // The status follows errors, not warnings: this run has one warning and still ends with 0.
    EXPECT_EQ(clean.status, 0) << clean.output;
    // The leading space matters: without it, 10 error(s) would match too. The warning count below
    // is searched for the same way.
    EXPECT_NE(clean.output.find(" 0 error(s), "), std::string::npos) << clean.output;
    // The credits scene sorts before the game's and is checked too, the game's content beside
    // the project's first scene.
    EXPECT_NE(clean.output.find("check: 2 scene(s), "), std::string::npos) << clean.output;
    // The only warning: a row of the sheet kept for a screen to come.
    EXPECT_NE(clean.output.find(" 1 warning(s)"), std::string::npos) << clean.output;
    EXPECT_NE(clean.output.find("term 'ui_days' is in the sheet but no content uses it"),
              std::string::npos);
    // Info lines and the usual warnings are listed only on request.
    EXPECT_EQ(clean.output.find("No duplicate cards in 'allCards' found."), std::string::npos);
    // These absences mean something only because the verbose run below finds the same wording; a
    // reworded message would otherwise pass here unseen.
    EXPECT_EQ(clean.output.find("is not assigned to any 'valueScript'"), std::string::npos);
    auto verbose = runHoldout("check --verbose");
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("No duplicate cards in 'allCards' found."), std::string::npos);
    EXPECT_NE(verbose.output.find("Value type 'marriage' is not assigned to any 'valueScript'."),
              std::string::npos);

    auto broken = runHoldout("check --content '" HOLDOUT_TEST_FIXTURES "/broken'");
    EXPECT_EQ(broken.status, 1) << broken.output;
    // Each message is searched for on its own, so the order of the report is free. Numbers in a
    // location count from 0: groupCards/2 is the third card of the group. Where the text starts
    // with [error] or [warning], the severity is fixed as well: an impossible condition is an
    // error when it keeps a quest from being drawn, but a warning when it only leaves finishing
    // the quest to card answers.
    for (const char* expected :
         {"scenes/Main.json: /objects/0/children/0/components/0/valueType: expected a "
          "valueDefinitions.values name or number, got \"soldierz\"",
          "scenes/Main.json: /objects/1/components/0/allCards/0/groupCards/2: no template "
          "'missing'",
          "2 duplicate cards in 'allCards' found.",
          "templates/bad.json: /components/0/maxDraws: expected a whole number, got \"many\"",
          "templates/itemCard.json: /components/0/conditions/0/item: no items asset 'lantern' "
          "(assets/items/lantern.json)",
          "templates/itemCard.json: "
          "/components/0/Results/resultLeft/modifiers/extras/1/itemChange/item: no items asset "
          "'torch' (assets/items/torch.json)",
          "assets/items/rope.json: /maxItems: expected a whole number, got \"plenty\"",
          "assets/items/rope.json: /consumeEffect/result/modifiers/extras/0/itemChange/item: no "
          "items asset 'hook' "
          "(assets/items/hook.json)",
          "templates/historyCard.json: /components/0/Results/resultRight/modifiers/extras/1/historyEvent/newHistoryEvent: "
          "no history asset 'comet' (assets/history/comet.json)",
          "assets/history/flood.json: /title: expected a string, got 7",
          "templates/questCard.json: "
          "/components/0/Results/resultLeft/modifiers/extras/1/questChange/quest: no quests "
          "asset 'lighthouse' (assets/quests/lighthouse.json)",
          "[error] " HOLDOUT_TEST_FIXTURES
          "/broken/assets/quests/ferry.json: /activatabilityConditions/conditions/0: can "
          "never hold (followers between 150 and 200 lies outside its limits 0 to 100); the quest "
          "is never drawn",
          "[warning] " HOLDOUT_TEST_FIXTURES
          "/broken/assets/quests/ferry.json: /fullfilmentConditions/conditions/0: can "
          "never hold (an item count is never lessThan 0); the quest is finished by card answers "
          "only",
          "[error] " HOLDOUT_TEST_FIXTURES
          "/broken/assets/quests/raft.json: /activatabilityConditions/conditions/0: can "
          "never hold (the scene has no value script for 'elders'); the quest is never drawn",
          "[error] " HOLDOUT_TEST_FIXTURES
          "/broken/assets/quests/raft.json: /questTitle: the quest title 'quest_ferry' "
          "is also the title of quest 'ferry'"})
        EXPECT_NE(broken.output.find(expected), std::string::npos) << expected << "\n" << broken.output;
    // The quotes matter: rope.json is listed by its path for its own bad maxItems, while a missing
    // item is named in quotes, so 'rope' would mean that a reference to it was reported.
    EXPECT_EQ(broken.output.find("'rope'"), std::string::npos) << "an item that exists is no error\n" << broken.output;
    // The name alone would also match the duplicate title message, which rightly names quest
    // 'ferry', so the search includes the start of the path that follows a missing asset's name.
    EXPECT_EQ(broken.output.find("'ferry' (assets"), std::string::npos)
        << "a quest that exists is no error\n"
        << broken.output;
    EXPECT_EQ(broken.output.find("'flood'"), std::string::npos) << "an event that exists is no error\n" << broken.output;
}

namespace {

// The damaged fixture in a temporary folder, with what git does not hold: broken images and a
// broken font, a folder and a looping link named like content files, text nested too deep.
std::filesystem::path damagedContent(const TempDir& dir) {
    namespace fs = std::filesystem;
    fs::path content = dir.path() / "content";
    fs::copy(HOLDOUT_TEST_FIXTURES "/damaged", content, fs::copy_options::recursive);
    fs::create_directories(content / "art");
    fs::create_directories(content / "fonts");
    std::ifstream in(HOLDOUT_DEFAULT_CONTENT "/art/ui/card.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration.
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half the file keeps the start of the image, so it is still recognised as a PNG and must be
    // reported as truncated, not as an unknown format.
    std::ofstream(content / "art/truncated.png", std::ios::binary) << png.substr(0, png.size() / 2);
    // A 60000x60000 header over a few bytes of pixels, cut short: decoded, it would take 14 GB.
    std::string huge = png.substr(0, 16) + std::string("\0\0\xEA\x60\0\0\xEA\x60", 8) + png.substr(24, 200);
    // In a PNG the width and height are two big-endian 4-byte numbers at bytes 16 to 23, after the
    // signature and the first chunk's length and name; 0xEA60 is 60000. The explicit length 8 in
    // the string above keeps the zero bytes, at the first of which a plain C string would end.
    std::ofstream(content / "art/huge.png", std::ios::binary) << huge;
    std::ofstream(content / "art/empty.png");
    std::ofstream(content / "fonts/broken.ttf") << "not a font";
    fs::create_directories(content / "scenes/folder.json");
    // The target is relative to the link's own folder, so the link points to itself and opening it
    // fails with the system's loop error.
    fs::create_symlink("loop.json", content / "templates/loop.json");
    std::ofstream(content / "templates/deep.json") << std::string(100000, '[') << std::string(100000, ']');
    return content;
}

} // namespace

TEST(CheckCommand, EveryBrokenPartOfAContentFolderIsALocatedErrorAndNothingCrashes) {
    TempDir dir;
    const std::string content = damagedContent(dir).string();
    const std::string scene = content + "/scenes/Main.json: /objects/0/children/";
    const std::string expected[] = {
        scene + "0/components/0/fontSize: expected a whole number between -2147483648 and "
                "2147483647, got 1e+30",
        scene + "0/components/0/font: font file 'fonts/missing.ttf' does not exist",
        scene +
            "1/components/0/font: font file 'fonts/broken.ttf' is not a TrueType or OpenType font",
        scene + "2/components/0/sprite: sprite file 'art/truncated.png' is truncated",
        scene + "3/components/0/sprite: sprite file 'art/huge.png' is 60000x60000 pixels, larger "
                "than the 8192x8192 the game loads",
        scene + "4/components/0/sprite: sprite file 'art/empty.png' is empty",
        scene + "5/active: key written twice in its object; the last value is used",
        // Reported once, in the template's own file, not again through the scene's instance.
        content + "/templates/cycle.json: /children/0/children/0: template 'cycle' contains an "
                  "instance of itself "
                  "(cycle > cycle)",
        content + "/templates/overflow.json: /components/0/changeValueOnCardDespawn/0/valueAdd: "
                  "line 5, column 67: "
                  "expected a number between -1.797693e+308 and 1.797693e+308, got 1e999",
        content + "/templates/deep.json: line 1, column 257: nesting deeper than 256 levels",
        content + "/scenes/folder.json: is a folder, not a file",
        content + "/templates/loop.json: cannot be read (Too many levels of symbolic links)",
        content + "/assets/animations/unused.json: /clips: key written twice in its object; the "
                  "last value is used",
    };
    // The game goes on around what is broken; check reports every part and fails.
    auto run = runHoldout("run --content '" + content + "' --frames 60");
    EXPECT_EQ(run.status, 0) << run.output;
    // run reports the cycle under the scene's child 6, while check must name the template's own
    // file, hence the opposite test on the same prefix further down.
    EXPECT_NE(run.output.find(scene + "6/cycle/children/0/children/0: template 'cycle' contains"),
              std::string::npos)
        << run.output;
    auto check = runHoldout("check --content '" + content + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    for (const std::string& message : expected)
        EXPECT_NE(check.output.find(message), std::string::npos) << message << "\n" << check.output;
    EXPECT_EQ(check.output.find(scene + "6/cycle/"), std::string::npos) << check.output;

    // A first scene that does not exist is found before `run` fails on it.
    std::ofstream(content + "/project.json") << R"({"firstScene": "Nope"})";
    // This step comes last because it changes the folder: the run above needs a first scene that
    // exists.
    check = runHoldout("check --content '" + content + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find(content + "/project.json: /firstScene: no scene 'Nope'"), std::string::npos) << check.output;
}

TEST(TermsCommand, WritesTheTermListOfTheDefaultGame) {
    TempDir dir;
    auto r = runHoldout("terms --data '" + dir.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("entries saved to 'Dovel/TermList.txt' at "), std::string::npos) << r.output;
    std::ifstream in(dir.file("Dovel/TermList.txt"));
    std::stringstream text;
    text << in.rdbuf();
    // The newline in the search pins the end of the term, so a longer term that merely starts this
    // way does not count.
    EXPECT_NE(text.str().find("raiders_title\n"), std::string::npos);
    EXPECT_NE(text.str().find("horde_answer_right\n"), std::string::npos);
    // The four-direction card's up and down answers are terms too.
    EXPECT_NE(text.str().find("airdrop_answer_up\n"), std::string::npos);
    EXPECT_NE(text.str().find("airdrop_answer_down\n"), std::string::npos);
    // The texts of the screens that start closed and of the supplies popup's template.
    for (const char* term : {"inventory_title\n", "inventory_medicine\n", "inventory_gear\n",
                             "inventory_back\n", "ui_log_title\n", "inventory_found\n"})
        EXPECT_NE(text.str().find(term), std::string::npos) << term;
    // The list ends with one blank line, and that must be the first one found: in a\nb\n\n, 5
    // characters long, the match is at 3, which is 5 - 2. An empty term between two others moves
    // the match forward: in a\n\nb\n\n it is at 1, not at 4.
    EXPECT_EQ(text.str().find("\n\n"), text.str().size() - 2) << "no empty term";
}

TEST(TermsCommand, TheGameWritesItsTermListWhereTheTermsCommandDoes) {
    // A term list written from inside the game (a bound generateTermList) lands in the game's
    // data folder, the same file `holdout terms` writes.
    TempDir home;
    // The variable is set in front of the command, for that process only, so the whole command
    // line is built here and both runs share one data folder inside the temporary one.
    std::string env = "XDG_DATA_HOME='" + home.path().string() + "' '" HOLDOUT_BINARY "' ";
    std::string list = home.file("holdout/holdout/Dovel/TermList.txt");
    // A file that cannot be opened reads as an empty string, so a list that was not written shows
    // as a difference below.
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto terms = runShell(env + "terms");
    ASSERT_EQ(terms.status, 0) << terms.output;
    std::string fromTool = read(list);
    // Without this guard, two empty reads would count as equal at the end.
    ASSERT_NE(fromTool.find("raiders_title\n"), std::string::npos) << list;
    // Removing the tool's list is what makes the last comparison count: left in place, it would be
    // compared with itself even if the game wrote nothing.
    std::filesystem::remove(list);
    auto game =
        runShell(env + "run -q --prefs :memory: --script '" +
                 home.write("export.txt",
                            "wait 1\ncall /Translation#TranslationManager.generateTermList\n") +
                 "'");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_EQ(read(list), fromTool);
}
