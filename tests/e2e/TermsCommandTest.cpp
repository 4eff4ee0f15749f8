// `holdout terms --diff` and `--merge` on a copy of the default game whose cards use two terms
// the sheet lacks and whose sheet has a row with an empty cell: the difference lists each
// (per language) and the rows left over; the merge appends the missing rows in the content's
// order and keeps every byte of the sheet; a merge that cannot write leaves the sheet whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/Process.hpp"
#include "../support/Unwritable.hpp"

using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readAll(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class TermsContent {
public:
    TermsContent() {
        content = dir.path() / "content";
        fs::copy(HOLDOUT_DEFAULT_CONTENT, content, fs::copy_options::recursive);
        const fs::path card = content / "templates/card_airdrop.json";
        replaceIn(card, "\"airdrop_title\"", "\"airdrop_headline\"");
        replaceIn(card, "\"airdrop_question\"", "\"airdrop_query\"");
        replaceIn(sheet(), "raiders_answer_left,Fight them", "raiders_answer_left,");
    }
    RunResult run(const std::string& args) {
        return runHoldout("terms " + args + " --content '" + content.string() + "' --data '" +
                          (dir.path() / "data").string() + "'");
    }
    fs::path sheet() const { return content / "lang/terms.csv"; }

    TempDir dir;
    fs::path content;
};

} // namespace

TEST(TermsCommand, DiffListsMissingRowsEmptyCellsAndUnusedRows) {
    TermsContent c;
    auto out = c.run("--diff");
    EXPECT_EQ(out.status, 1) << out.output;
    for (const char* expected : {
             "terms used by the content with no row in the sheet (no text in 'en') (2):\n"
             "  airdrop_headline\n  airdrop_query\n",
             "terms with no 'en' text (1):\n  raiders_answer_left\n",
             "  airdrop_title\n  airdrop_question\n",
         })
        EXPECT_NE(out.output.find(expected), std::string::npos) << expected << "\n--- in:\n"
                                                                << out.output;
    EXPECT_NE(out.output.find("rows of the sheet no content uses"), std::string::npos);
}

TEST(TermsCommand, MergeAppendsMissingRowsInContentOrderKeepingTheSheetByteForByte) {
    TermsContent c;
    const std::string before = readAll(c.sheet());
    auto out = c.run("--merge");
    ASSERT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(readAll(c.sheet()), before + "airdrop_headline,\nairdrop_query,\n");
    for (const auto& entry : fs::directory_iterator(c.content / "lang"))
        EXPECT_EQ(entry.path().filename(), "terms.csv") << "no temporary file stays beside it";

    // Merged once, nothing is missing any more: a second merge changes nothing.
    const std::string merged = readAll(c.sheet());
    out = c.run("--merge");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_NE(out.output.find("no term is missing"), std::string::npos) << out.output;
    EXPECT_EQ(readAll(c.sheet()), merged);
    // The new rows wait for their text.
    out = c.run("--diff");
    EXPECT_NE(out.output.find("terms with no 'en' text (3):\n  raiders_answer_left\n"
                              "  airdrop_headline\n  airdrop_query\n"),
              std::string::npos)
        << out.output;
}

TEST(TermsCommand, MergeThatCannotWriteLeavesTheSheetWhole) {
    TermsContent c;
    const std::string before = readAll(c.sheet());
    ReadOnlyFolder locked((c.content / "lang").string());
    if (!locked.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    auto out = c.run("--merge");
    EXPECT_EQ(out.status, 1) << out.output;
    EXPECT_NE(out.output.find("terms.csv: cannot be written"), std::string::npos) << out.output;
    EXPECT_EQ(readAll(c.sheet()), before);
}
