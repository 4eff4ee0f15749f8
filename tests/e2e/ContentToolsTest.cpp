// `holdout check` and `holdout terms` on the default game and on broken content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/Process.hpp"

using namespace holdout::test;

TEST(CheckCommand, DefaultGameIsCleanAndBrokenContentFailsWithLocatedErrors) {
    auto clean = runHoldout("check");
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_NE(clean.output.find("No duplicate cards in 'allCards' found."), std::string::npos);
    EXPECT_NE(clean.output.find(" 0 error(s)"), std::string::npos) << clean.output;

    auto broken = runHoldout("check --content '" HOLDOUT_TEST_FIXTURES "/broken'");
    EXPECT_EQ(broken.status, 1) << broken.output;
    for (const char* expected :
         {"scenes/Main.json: /objects/0/children/0/components/0/valueType: expected a valueDefinitions.values name or number, got \"soldierz\"",
          "scenes/Main.json: /objects/1/components/0/allCards/0/groupCards/2: no template 'missing'",
          "2 duplicate cards in 'allCards' found.",
          "templates/bad.json: /components/0/maxDraws: expected a whole number, got \"many\""})
        EXPECT_NE(broken.output.find(expected), std::string::npos) << expected << "\n" << broken.output;
}

TEST(TermsCommand, WritesTheTermListOfTheDefaultGame) {
    TempDir dir;
    auto r = runHoldout("terms --data '" + dir.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("entries saved to 'Dovel/TermList.txt' at "), std::string::npos) << r.output;
    std::ifstream in(dir.file("Dovel/TermList.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("raiders_title\n"), std::string::npos);
    EXPECT_NE(text.str().find("horde_answer_right\n"), std::string::npos);
    // The four-direction card's up and down answers are terms too.
    EXPECT_NE(text.str().find("airdrop_answer_up\n"), std::string::npos);
    EXPECT_NE(text.str().find("airdrop_answer_down\n"), std::string::npos);
    EXPECT_EQ(text.str().find("\n\n"), text.str().size() - 2) << "no empty term";
}

TEST(TermsCommand, TheGameWritesItsTermListWhereTheTermsCommandDoes) {
    // A term list written from inside the game (a bound generateTermList) lands in the game's
    // data folder, the same file `holdout terms` writes.
    TempDir home;
    std::string env = "XDG_DATA_HOME='" + home.path().string() + "' '" HOLDOUT_BINARY "' ";
    std::string list = home.file("holdout/holdout/Dovel/TermList.txt");
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    auto terms = runShell(env + "terms");
    ASSERT_EQ(terms.status, 0) << terms.output;
    std::string fromTool = read(list);
    ASSERT_NE(fromTool.find("raiders_title\n"), std::string::npos) << list;
    std::filesystem::remove(list);
    auto game =
        runShell(env + "run -q --prefs :memory: --script '" +
                 home.write("export.txt",
                            "wait 1\ncall /Translation#TranslationManager.generateTermList\n") +
                 "'");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_EQ(read(list), fromTool);
}
