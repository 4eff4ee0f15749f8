// `holdout prefs`: plain and secure reads and writes on a store file, errors and exit status.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using namespace holdout::test;

// Each command takes the same store path from p, so the steps build on each other: the reads need
// the earlier sets, and the final list is empty only because clear ran before it.
TEST(PrefsCommand, PlainAndSecureEntriesRoundTripThroughTheFile) {
    TempDir dir;
    std::string p = "prefs --prefs '" + dir.file("s.sqlite") + "' ";
    EXPECT_EQ(runHoldout(p + "set GameState 2 --type int").status, 0);
    EXPECT_EQ(runHoldout(p + "set motto 'Hold the line ✊'").status, 0);
    EXPECT_EQ(runHoldout(p + "--secure set soldiers 42 --type float").status, 0);
    EXPECT_EQ(runHoldout(p + "get GameState").output, "2\n");
    // The spaces and the non-ASCII sign must come back unchanged, with one newline added by the
    // output.
    EXPECT_EQ(runHoldout(p + "get motto").output, "Hold the line ✊\n");
    EXPECT_EQ(runHoldout(p + "--secure get soldiers").output, "42\n");
    auto missing = runHoldout(p + "get soldiers"); // hashed in the plain store
    EXPECT_EQ(missing.status, 1);
    auto list = runHoldout(p + "--secure list");
    EXPECT_NE(list.output.find("soldiers\t\"42\""), std::string::npos) << list.output;
    auto plainList = runHoldout(p + "list");
    EXPECT_NE(plainList.output.find("GameState\tint\t2"), std::string::npos) << plainList.output;
    EXPECT_EQ(runHoldout(p + "--secure delete soldiers").status, 0);
    EXPECT_EQ(runHoldout(p + "--secure get soldiers").status, 1);
    // A value that does not parse as its type exits with 2, unlike the 1 for a key that is not
    // found.
    EXPECT_EQ(runHoldout(p + "set n x --type int").status, 2);
    EXPECT_EQ(runHoldout(p + "clear").status, 0);
    EXPECT_EQ(runHoldout(p + "list").output, "");
}

// Two secure entries are counted as 2 of 2, then one is overwritten through the plain store and
// check must exit with 1.
TEST(PrefsCommand, CheckVerifiesEveryScrambledEntry) {
    TempDir dir;
    std::string p = "prefs --prefs '" + dir.file("s.sqlite") + "' ";
    ASSERT_EQ(runHoldout(p + "--secure set soldiers 42 --type float").status, 0);
    ASSERT_EQ(runHoldout(p + "--secure set days 3 --type float").status, 0);
    auto good = runHoldout(p + "check");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("verified\t2 of 2 scrambled entries"), std::string::npos) << good.output;

    // An entry edited outside the game: its check entry no longer matches.
    auto list = runHoldout(p + "list");
    // Plain list rows are name, tab, type, tab, value. Cutting at the first tab yields a stored
    // name, which the test cannot spell out because it is hashed.
    std::string hashed = list.output.substr(0, list.output.find('\t'));
    // Leaving out --secure makes this a plain write, which succeeds under the hashed name.
    ASSERT_EQ(runHoldout(p + "set " + hashed + " tampered").status, 0);
    auto bad = runHoldout(p + "check");
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("does not verify"), std::string::npos) << bad.output;
}
