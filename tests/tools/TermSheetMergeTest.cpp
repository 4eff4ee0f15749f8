// Rows appended to a term sheet as text: the sheet's bytes stay as they are, rows end as its
// lines do, a last line without its end gets one before the new rows, an empty sheet gets a
// header, terms needing quotes are quoted, and a term asked for twice is added once. Each
// result reads back with the old rows first and the new ones after.
#include <gtest/gtest.h>

#include "platform/services/LocalizationTable.hpp"
#include "tools/TermSheetMerge.hpp"

using holdout::tools::TermSheetMerge;

TEST(TermSheetMerge, AppendsRowsKeepingTheSheetAsWritten) {
    struct Case {
        const char* what;
        std::string sheet;
        std::vector<std::string> terms;
        std::vector<std::string> languages;
        std::string merged;
    };
    const std::vector<Case> cases = {
        {"lines ending in LF",
         "term,en,de\nhello,Hello,Hallo\n",
         {"bye_text"},
         {"en", "de"},
         "term,en,de\nhello,Hello,Hallo\nbye_text,,\n"},
        {"lines ending in CRLF",
         "term,en\r\nhello,Hello\r\n",
         {"a_b", "c_d"},
         {"en"},
         "term,en\r\nhello,Hello\r\na_b,\r\nc_d,\r\n"},
        {"last line without its end",
         "term,en\nhello,\"Hi, you\"",
         {"a_b"},
         {"en"},
         "term,en\nhello,\"Hi, you\"\na_b,\n"},
        {"no sheet yet", "", {"a_b"}, {"en", "fr"}, "term,en,fr\na_b,,\n"},
        {"terms that need quotes, one twice",
         "term,en\n",
         {"a,b", "say \"x\"", "a,b"},
         {"en"},
         "term,en\n\"a,b\",\n\"say \"\"x\"\"\",\n"},
    };
    for (const Case& c : cases) {
        const std::string merged = TermSheetMerge::appendRows(c.sheet, c.terms, c.languages);
        EXPECT_EQ(merged, c.merged) << c.what;
        holdout::platform::LocalizationTable before, after;
        std::string error;
        before.load(c.sheet.empty() ? "term,en\n" : c.sheet, &error);
        ASSERT_TRUE(after.load(merged, &error)) << c.what << ": " << error;
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after.terms()[i], before.terms()[i]) << c.what;
        EXPECT_EQ(after.terms().back(), c.terms.front() == c.terms.back() && c.terms.size() > 1
                                            ? c.terms[c.terms.size() - 2]
                                            : c.terms.back())
            << c.what;
    }
}
