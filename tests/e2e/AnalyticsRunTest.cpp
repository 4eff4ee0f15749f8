// The default game's analytics in a whole run: the reign's snapshot is appended to
// "analytics.jsonl" in the data folder as one JSON line of 48 fields; a run on a throwaway store
// writes no file and still traces the report.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using namespace holdout::test;

TEST(AnalyticsRun, TheReignsSnapshotIsAppendedToTheDataFolderAndAThrowawayRunWritesNothing) {
    TempDir dir;
    const std::string env = "XDG_DATA_HOME='" + dir.file("data") + "' ";
    const std::string script = dir.write("wait.txt", "wait 10\n");
    RunResult saved = runShell(env + "'" + HOLDOUT_BINARY + "' run -q --prefs '" + dir.file("saves.db") +
                               "' --script '" + script + "'");
    ASSERT_EQ(saved.status, 0) << saved.output;
    const std::string file = dir.file("data/holdout/holdout/analytics.jsonl");
    const std::string text = readAll(file);
    ASSERT_FALSE(text.empty()) << "no analytics file at " << file;
    auto line = holdout::platform::parseJson(text.substr(0, text.find('\n')));
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)["event"], "reignStart");
    EXPECT_EQ((*line)["report"].size(), 48u);
    EXPECT_GT((*line)["report"]["varSoldiers"].get<double>(), 0); // the reign's values are there

    std::filesystem::remove(file);
    auto lines = runScript(dir, "memory", "wait 10\n", "--prefs :memory:");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ofType(lines, "analytics").size(), 1u);
}
