// The term sheet: CSV quoting, BOM and line ends as spreadsheet programs write them, missing
// cells and languages, bad rows and headers with their file and line, and loading from a file.
#include <gtest/gtest.h>

#include <fstream>

#include "../prefs/TempFolder.hpp"
#include "platform/services/LocalizationTable.hpp"

using holdout::platform::LocalizationTable;

namespace {

// Checks LocalizationTable mostly through two tables of cases, each case loading a small sheet
// written inline into a fresh table. CellCase rows must load without error and then give one cell
// by term and language; BadSheetCase rows must make load return false, yet leave the sound terms
// in place. Single tests after them cover order, replacing a loaded sheet, and reading from disk.
// A false result from load therefore means that something was reported, not that the table is
// empty.
struct CellCase {
    const char* name;
    std::string sheet;
    std::string term;
    std::string language;
    std::optional<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CellCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizationCells : public testing::TestWithParam<CellCase> {};

TEST_P(LocalizationCells, TranslatesTheCellAsWritten) {
    const CellCase& c = GetParam();
    LocalizationTable table;
    std::string error;
    // Stops the case here on failure, since a lookup in a sheet that did not load would only add a
    // misleading second error.
    ASSERT_TRUE(table.load(c.sheet, &error)) << error;
    EXPECT_EQ(table.translate(c.term, c.language), c.expected);
}

// An empty cell and a cell missing at the row's end both give nullopt, not an empty string. In
// "bom" the escape \xBF ends only because 't' is no hex digit; a header starting with a to f would
// be swallowed into it. The name of each case becomes part of the test name, so it must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sheets, LocalizationCells,
    testing::Values(
        CellCase{"plain", "term,en,de\nyes,Yes,Ja\n", "yes", "de", "Ja"},
        CellCase{"quotedComma", "term,en\nq,\"Fight, or flee?\"\n", "q", "en", "Fight, or flee?"},
        CellCase{"commaInTerm", "term,en\n\"Fight, or flee?\",Kämpfen\n", "Fight, or flee?", "en",
                 "Kämpfen"},
        CellCase{"doubledQuotes", "term,en\nq,\"He said \"\"run\"\"\"\n", "q", "en",
                 "He said \"run\""},
        CellCase{"lineBreakInCell", "term,en\nq,\"First line\nsecond line\"\nz,Z\n", "q", "en",
                 "First line\nsecond line"},
        CellCase{"rowAfterLineBreakInCell", "term,en\nq,\"a\nb\"\nz,Z\n", "z", "en", "Z"},
        CellCase{"bom", "\xEF\xBB\xBFterm,en\nyes,Yes\n", "yes", "en", "Yes"},
        CellCase{"crlf", "term,en,de\r\nyes,Yes,Ja\r\nno,No,Nein\r\n", "yes", "de", "Ja"},
        CellCase{"crlfLastRowWithoutLineEnd", "term,en\r\nyes,Yes\r\nno,No", "no", "en", "No"},
        CellCase{"spacesKept", "term,en\nq, Yes \n", "q", "en", " Yes "},
        CellCase{"emptyCell", "term,en,de\nyes,,Ja\n", "yes", "en", std::nullopt},
        CellCase{"missingTrailingCell", "term,en,de\nyes,Yes\n", "yes", "de", std::nullopt},
        CellCase{"missingLanguage", "term,en\nyes,Yes\n", "yes", "fr", std::nullopt},
        CellCase{"missingTerm", "term,en\nyes,Yes\n", "no", "en", std::nullopt},
        CellCase{"termIsCaseSensitive", "term,en\nyes,Yes\n", "Yes", "en", std::nullopt},
        CellCase{"blankLinesSkipped", "term,en\n\n\nyes,Yes\n,\n", "yes", "en", "Yes"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(LocalizationTable, ListsLanguagesAndTermsInSheetOrder) {
    LocalizationTable table;
    // Each row fills only the first of three languages, and the terms are out of alphabetical
    // order, so sorting them would show. The size counts terms, not cells.
    ASSERT_TRUE(table.load("term,en,de,fr\nb,B\na,A\nc,C\n", nullptr));
    EXPECT_EQ(table.languages(), (std::vector<std::string>{"en", "de", "fr"}));
    EXPECT_EQ(table.terms(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(table.size(), 3u);
}

struct BadSheetCase {
    const char* name;
    std::string sheet;
    std::string errorPart;          // "<source>:<line>: ..." beginning
    std::vector<std::string> terms; // what still loaded
};
void PrintTo(const BadSheetCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizationBadSheets : public testing::TestWithParam<BadSheetCase> {};

TEST_P(LocalizationBadSheets, ReportFileAndLineAndKeepTheSoundRows) {
    const BadSheetCase& c = GetParam();
    LocalizationTable table;
    std::string error;
    EXPECT_FALSE(table.load(c.sheet, &error, "lang/terms.csv"));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_EQ(table.terms(), c.terms);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, LocalizationBadSheets,
    testing::Values(
        BadSheetCase{"empty", "", "lang/terms.csv: the sheet has no header", {}},
        BadSheetCase{"headerWithoutTerm", "key,en\na,A\n", "lang/terms.csv:1: the header", {}},
        BadSheetCase{"emptyLanguageCode", "term,en,\na,A\n", "lang/terms.csv:1: column 3", {}},
        BadSheetCase{"repeatedLanguageCode", "term,en,en\na,A\n", "lang/terms.csv:1: column 3", {}},
        BadSheetCase{"tooManyCells",
                     "term,en\na,A\nb,Fight, or flee\nc,C\n",
                     "lang/terms.csv:3: the row has 3 cells",
                     {"a", "c"}},
        BadSheetCase{"rowWithoutTerm", "term,en\n,Orphan\nc,C\n", "lang/terms.csv:2: ", {"c"}},
        // The first row of a repeated term wins; the message names both lines.
        BadSheetCase{"repeatedTerm",
                     "term,en\na,First\nb,B\na,Second\n",
                     "lang/terms.csv:4: the term 'a' repeats the row on line 2",
                     {"a", "b"}},
        // Lines are counted through the line break inside the quoted cell of row 2.
        BadSheetCase{"lineAfterMultiLineCell",
                     "term,en\na,\"one\ntwo\"\nb,B,extra\n",
                     "lang/terms.csv:4: the row has 3 cells",
                     {"a"}},
        BadSheetCase{"quoteInsideUnquotedCell",
                     "term,en\na,A\nb,say \"hi\"\nc,C\n",
                     "lang/terms.csv:3: malformed",
                     {"a"}},
        BadSheetCase{"unclosedQuote",
                     "term,en\na,A\nb,\"never closed\nc,C\n",
                     "lang/terms.csv:3: malformed",
                     {"a"}}),
    [](const testing::TestParamInfo<BadSheetCase>& info) { return std::string(info.param.name); });

TEST(LocalizationTable, RepeatedTermKeepsTheFirstTranslation) {
    LocalizationTable table;
    // The result is not checked because load returns false for a repeated term; what matters here
    // is which translation stays.
    table.load("term,en\na,First\na,Second\n", nullptr);
    EXPECT_EQ(table.translate("a", "en"), "First");
}

TEST(LocalizationTable, LoadReplacesThePreviousSheet) {
    LocalizationTable table;
    ASSERT_TRUE(table.load("term,en\nold,Old\n", nullptr));
    ASSERT_TRUE(table.load("term,de\nnew,Neu\n", nullptr));
    EXPECT_EQ(table.translate("old", "en"), std::nullopt);
    // Only "de" may remain: languages are replaced along with the terms, not merged.
    EXPECT_EQ(table.languages(), std::vector<std::string>{"de"});
}

TEST(LocalizationTable, LoadFileNamesTheFileInErrors) {
    TempFolder folder;
    std::string path = folder.file("terms.csv");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile reads it.
    std::ofstream(path) << "term,en\nyes,Yes\nyes,Again\n";
    LocalizationTable table;
    std::string error;
    EXPECT_FALSE(table.loadFile(path, &error));
    EXPECT_EQ(error.rfind(path + ":3: ", 0), 0u) << error;
    EXPECT_EQ(table.translate("yes", "en"), "Yes");

    // The same table and error text are used again on purpose: a file that cannot be read must
    // empty the table, and its message must replace the earlier one.
    EXPECT_FALSE(table.loadFile(folder.file("missing.csv"), &error));
    EXPECT_EQ(error, folder.file("missing.csv") + ": cannot be read");
    EXPECT_EQ(table.size(), 0u);
}

TEST(LocalizationTable, TheDefaultGamesSheetLoadsCleanly) {
    LocalizationTable table;
    std::string error;
    // The macro must expand to a string literal, as it is joined to the path after it at compile
    // time.
    EXPECT_TRUE(table.loadFile(HOLDOUT_DEFAULT_CONTENT "/lang/terms.csv", &error)) << error;
    EXPECT_EQ(table.languages().front(), "en");
    EXPECT_EQ(table.translate("ui_days", "en"), "Days");
}

} // namespace
