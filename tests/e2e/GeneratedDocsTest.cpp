// The generated files committed in the repository are what the program writes now: the
// reference (docs/reference.md) from `holdout docs`.
#include <gtest/gtest.h>

#include "../support/Process.hpp"

using namespace holdout::test;

TEST(GeneratedDocs, CommittedReferenceIsWhatHoldoutDocsWritesNow) {
    TempDir dir;
    const std::string written = dir.file("reference.md");
    auto out = runHoldout("docs '" + written + "'");
    ASSERT_EQ(out.status, 0) << out.output;
    const std::string committed = readAll(HOLDOUT_SOURCE_TREE "/../docs/reference.md");
    EXPECT_TRUE(committed == readAll(written))
        << "docs/reference.md is out of date with the field declarations: run `holdout docs` "
           "at the top of the repository and commit docs/reference.md";
}
