// `holdout cards export` and `import` on a copy of the default game: a round trip leaves every
// file byte-identical, a changed text changes only that string's bytes, an inherited text is
// added to the card's own template, unknown columns and cards are skipped with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../support/Process.hpp"

using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

// Every file of a folder by its relative path, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Only regular files get an entry, keyed by their path under the root, so two snapshots are
    // equal exactly when the same files hold the same bytes; a folder left empty goes unnoticed.
    for (auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = readAll(entry.path());
    return files;
}

// A private copy of the default game for one test, with the bytes it had before the first command
// ran. The constructor takes the snapshot right after copying; taken later, it would already hold
// a command's changes and prove nothing.
class CardsContent {
public:
    CardsContent() {
        content = dir.path() / "content";
        fs::copy(HOLDOUT_DEFAULT_CONTENT, content, fs::copy_options::recursive);
        before = snapshot(content);
    }
    RunResult run(const std::string& args) {
        return runHoldout("cards " + args + " --content '" + content.string() + "'");
    }
    // The sheet lies beside the content folder, not in it, so writing it does not show up as a new
    // file in a snapshot.
    std::string sheet() const { return dir.file("cards.csv"); }
    std::string file(const std::string& relative) const { return readAll(content / relative); }

    TempDir dir;
    fs::path content;
    std::map<std::string, std::string> before;
};

} // namespace

TEST(CardsCommand, ExportThenImportLeavesEveryFileByteIdentical) {
    CardsContent c;
    auto out = c.run("export --output '" + c.sheet() + "'");
    ASSERT_EQ(out.status, 0) << out.output;
    std::string csv = readAll(c.sheet());
    EXPECT_EQ(
        csv.substr(0, csv.find('\n')),
        R"("card","EventScript.titleText","EventScript.questionText","EventScript.answerLeft",)"
        R"("EventScript.answerRight","EventScript.answerUp","EventScript.answerDown")");
    // The two empty cells are the up and down answers, which this card has no text for. Importing
    // them again must add nothing to the card, which the snapshot comparison below checks.
    EXPECT_NE(csv.find(R"("card_raiders","raiders_title","raiders_question","raiders_answer_left",)"
                       R"("raiders_answer_right","","")"),
              std::string::npos)
        << csv;
    EXPECT_EQ(csv.find("\"BaseCard\""), std::string::npos) << "a base template is no card";

    auto in = c.run("import '" + c.sheet() + "'");
    ASSERT_EQ(in.status, 0) << in.output;
    EXPECT_EQ(snapshot(c.content), c.before);

    auto stdoutExport = runHoldout("cards export --content '" + c.content.string() + "'");
    EXPECT_EQ(stdoutExport.output, csv) << "the same sheet on standard output";
}

TEST(CardsCommand, ImportChangesOnlyTheChangedStringAndAddsInheritedTexts) {
    CardsContent c;
    ASSERT_EQ(c.run("export --output '" + c.sheet() + "'").status, 0);
    std::string csv = readAll(c.sheet());
    const std::string row =
        R"("card_raiders","raiders_title","raiders_question","raiders_answer_left",)"
        R"("raiders_answer_right","","")";
    std::string changed =
        R"("card_raiders","Raiders ""at"" the gate, é","raiders_question","raiders_answer_left",)"
        R"("raiders_answer_right","","")";
    // The row must match the exported text exactly: if find returned npos, replace would throw
    // std::out_of_range. The new title holds a comma, quotes (doubled in CSV) and a non-ASCII
    // letter, which a careless reader or writer would damage.
    csv.replace(csv.find(row), row.size(), changed);
    std::ofstream(c.sheet(), std::ios::binary) << csv;

    auto in = c.run("import '" + c.sheet() + "'");
    ASSERT_EQ(in.status, 0) << in.output;
    EXPECT_NE(in.output.find("1 text(s) changed in 1 template(s)"), std::string::npos) << in.output;
    std::string expected = c.before.at("templates/card_raiders.json");
    // 15 is the length of raiders_title, 13 characters, plus its two quotes. In JSON the inner
    // quotes are escaped with a backslash, and the é must stay as it is rather than become a
    // Unicode escape.
    expected.replace(expected.find("\"raiders_title\""), 15, R"("Raiders \"at\" the gate, é")");
    EXPECT_EQ(c.file("templates/card_raiders.json"), expected);
    auto after = snapshot(c.content);
    after.erase("templates/card_raiders.json");
    auto rest = c.before;
    rest.erase("templates/card_raiders.json");
    EXPECT_EQ(after, rest);

    // An up answer the card does not have yet joins its own textFields; the base stays as it was.
    std::string sheet = "card,EventScript.answerUp,EventScript.bogus\ncard_raiders,Climb the "
                        "wall,x\nno_such_card,a,b\n";
    std::ofstream(c.sheet(), std::ios::binary) << sheet;
    auto added = c.run("import '" + c.sheet() + "'");
    ASSERT_EQ(added.status, 0) << added.output;
    EXPECT_NE(added.output.find("column 'EventScript.bogus' is not a card text; it is skipped"),
              std::string::npos)
        << added.output;
    // Rows are counted with the header as row 1, so card_raiders is row 2 and no_such_card row 3.
    // The import still ends with status 0.
    EXPECT_NE(added.output.find("row 3: no card template 'no_such_card'; the row is skipped"),
              std::string::npos);
    std::string raiders = c.file("templates/card_raiders.json");
    // The match includes line breaks and indentation: the new entry must follow the layout of its
    // neighbours, with a comma after the right answer's brace.
    EXPECT_NE(raiders.find("          \"textContent\": \"raiders_answer_right\"\n        },\n"
                           "        \"answerUp\": {\n          \"textContent\": \"Climb the "
                           "wall\"\n        }\n      },"),
              std::string::npos)
        << raiders;
    EXPECT_EQ(c.file("templates/BaseCard.json"), c.before.at("templates/BaseCard.json"));
    auto round = runHoldout("cards export --content '" + c.content.string() + "'");
    EXPECT_NE(round.output.find(R"("raiders_answer_right","Climb the wall","")"), std::string::npos)
        << round.output;
}
