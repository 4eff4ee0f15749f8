// The card-text tool on a small content folder: a template whose edit fails is left byte for
// byte while the other cards are still written, and a broken template leaves the export
// incomplete without losing the other rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/Process.hpp"
#include "tools/CardTextColumns.hpp"

using holdout::test::readAll;
using holdout::test::TempDir;
using holdout::tools::CardTextColumns;
namespace fs = std::filesystem;

namespace {

// Two cards on a base template; `card_b` holds its texts in a form the tool cannot edit.
class CardFolder {
public:
    // Relies on `dir` being a member: its folder exists before this body runs. The folders come
    // first because `put` opens a plain ofstream, which creates no folders and whose failure goes
    // unnoticed here.
    CardFolder() {
        fs::create_directories(dir.path() / "content" / "templates");
        put("base", R"({"name": "Card", "components": [{"type": "EventScript"}]})");
        put("card_a", R"({"extends": "base", "components": [
  {"type": "EventScript", "textFields": {"titleText": {"textContent": "a_title"}}}
]}
)");
        // The number 5 is valid JSON, so the file parses and only the step into `textFields` can
        // fail.
        put("card_b",
            R"({"extends": "base", "components": [{"type": "EventScript", "textFields": 5}]}
)");
    }
    void put(const std::string& name, const std::string& json) {
        std::ofstream(file(name), std::ios::binary) << json;
    }
    fs::path file(const std::string& name) const {
        return dir.path() / "content" / "templates" / (name + ".json");
    }
    // The callback captures `this`, so the folder must outlive the tool. `problems` is never
    // cleared, so a second tool from the same folder would add to the same list.
    CardTextColumns tool() {
        return CardTextColumns((dir.path() / "content").string(),
                               [this](const std::string& problem) { problems.push_back(problem); });
    }

    TempDir dir;
    std::vector<std::string> problems;
};

} // namespace

TEST(CardTextColumns, AFailedEditLeavesItsFileAsItWasAndTheOtherCardsAreWritten) {
    CardFolder f;
    const std::string cardB = readAll(f.file("card_b"));
    // The sheet lies beside `content`, not in it, and has a row for each card. Only the `card_a`
    // row can be applied, hence one text and one template below.
    const std::string sheet = f.dir.write("sheet.csv", "card,titleText\ncard_a,A!\ncard_b,B!\n");

    const auto result = f.tool().importTexts(sheet);
    EXPECT_EQ(result.outcome, CardTextColumns::Outcome::incomplete);
    EXPECT_EQ(result.texts, 1u);
    EXPECT_EQ(result.templates, 1u);
    EXPECT_EQ(readAll(f.file("card_b")), cardB);
    EXPECT_NE(readAll(f.file("card_a")).find(R"({"textContent": "A!"})"), std::string::npos);
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_EQ(f.problems[0], f.file("card_b").string() +
                                 ": titleText: /components/0/textFields: expected an object");
    // A helper file left by either the written or the failed edit would show here by its
    // extension.
    for (auto& entry : fs::directory_iterator(f.file("card_a").parent_path()))
        EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
}

TEST(CardTextColumns, ABrokenTemplateLeavesTheExportIncompleteWithTheOtherRows) {
    CardFolder f;
    f.put("card_c", "{ broken");
    const std::string sheet = f.dir.file("out.csv");

    const auto result = f.tool().exportTexts(sheet);
    EXPECT_EQ(result.outcome, CardTextColumns::Outcome::incomplete);
    EXPECT_EQ(result.cards, 2u);
    ASSERT_EQ(f.problems.size(), 1u);
    // `rfind` with position 0 matches only at the start, so this checks the file prefix and leaves
    // the parser's wording open.
    EXPECT_EQ(f.problems[0].rfind(f.file("card_c").string() + ": ", 0), 0u) << f.problems[0];
    const std::string csv = readAll(sheet);
    EXPECT_NE(csv.find("\n\"card_a\",\"a_title\""), std::string::npos) << csv;
    // The `textFields` of 5 that stops an import gives just an empty cell here: the single problem
    // counted above belongs to `card_c`.
    EXPECT_NE(csv.find("\n\"card_b\",\"\""), std::string::npos) << csv;
    EXPECT_EQ(csv.find("\"base\""), std::string::npos) << "a base template is no card";
}
