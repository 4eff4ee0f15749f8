// Whole-file reads: a file is read whole, bytes as they are; what is not a regular file is
// refused at once and leaves the caller's text as it was.
#include "platform/text/TextFile.hpp"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h> // mkfifo: a named pipe where a content file should be

#include "../prefs/TempFolder.hpp"

using namespace holdout::platform;

// A named pipe would otherwise wait for a writer; a folder opens but is no file.
TEST(TextFile, ReadsAWholeFileAndRefusesFoldersAndPipesAtOnce) {
    TempFolder folder;
    std::string text(70000, 'x'); // more than one read's worth
    text[0] = '\0';
    text.back() = '\n';
    std::ofstream(folder.file("big.json"), std::ios::binary) << text;
    std::ofstream(folder.file("empty.json"), std::ios::binary).flush();
    ASSERT_EQ(::mkfifo(folder.file("pipe.json").c_str(), 0600), 0);

    std::string read;
    ASSERT_TRUE(readTextFile(folder.file("big.json"), read));
    EXPECT_EQ(read, text);
    ASSERT_TRUE(readTextFile(folder.file("empty.json"), read));
    EXPECT_EQ(read, "");
    for (const char* refused : {"pipe.json", "missing.json", ""}) {
        std::string kept = "kept";
        EXPECT_FALSE(readTextFile(folder.file(refused), kept)) << refused;
        EXPECT_EQ(kept, "kept") << refused;
    }
}
