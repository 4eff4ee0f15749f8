// Where the preference store lives by default (XDG rules), game ids that must not escape their
// folder, and the --prefs option's three forms.
#include "platform/prefs/PreferenceStorePath.hpp"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.hpp"
#include "platform/log/Log.hpp"

using namespace holdout::platform;

namespace {

// Sets or unsets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, because setenv and unsetenv may
    // invalidate the pointer that getenv returned. The name is kept as a bare pointer, so it must
    // outlive this object; the tests pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // No value removes the variable, while an empty string leaves it set but empty. The path
        // cases test both.
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again, not left behind empty.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Location {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

class PreferenceStoreDefaultPath : public ::testing::TestWithParam<Location> {};

} // namespace

TEST_P(PreferenceStoreDefaultPath, FollowsTheXdgRules) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(PreferenceStorePath::defaultPath("holdout"), GetParam().expected);
}

// Only an absolute XDG_DATA_HOME is used; unset, empty and relative ones all fall back to
// .local/share under HOME. The second "holdout" in each path is the game id, the first is fixed.
INSTANTIATE_TEST_SUITE_P(
    Environments, PreferenceStoreDefaultPath,
    ::testing::Values(
        Location{"/data", "/home/p", "/data/holdout/holdout/prefs.sqlite"},
        Location{std::nullopt, "/home/p", "/home/p/.local/share/holdout/holdout/prefs.sqlite"},
        Location{"", "/home/p", "/home/p/.local/share/holdout/holdout/prefs.sqlite"},
        Location{"relative/data", "/home/p", "/home/p/.local/share/holdout/holdout/prefs.sqlite"}));

TEST(PreferenceStorePath, HostileGameIdsStayOneHarmlessComponent) {
    // The explicit length 5 keeps the zero byte inside the string. The checks ask only for
    // properties of the result, so how a character is replaced stays open.
    for (const std::string& id :
         std::vector<std::string>{"../../etc", "..", ".", "", "a/b", ".hidden", "x..y", "c:\\d",
                                  std::string("nul\0l", 5), "\xC3\xA9t\xC3\xA9"}) {
        std::string safe = PreferenceStorePath::safeComponent(id);
        SCOPED_TRACE(id);
        EXPECT_FALSE(safe.empty());
        EXPECT_EQ(safe.find('/'), std::string::npos);
        EXPECT_EQ(safe.find(".."), std::string::npos);
        EXPECT_EQ(safe.find('\0'), std::string::npos);
        EXPECT_NE(safe.front(), '.');
    }
}

// Single dots, hyphens and underscores inside an id must survive, or existing games would lose
// sight of their stored preferences.
TEST(PreferenceStorePath, OrdinaryGameIdsAreKept) {
    for (const char* id : {"holdout", "com.dovel.holdout", "zombie-2_b"})
        EXPECT_EQ(PreferenceStorePath::safeComponent(id), id);
}

TEST(PreferenceStorePath, OptionPicksMemoryDefaultOrGivenPath) {
    Log log;
    log.setConsole(false);
    Log::setCurrent(&log);
    TempFolder folder;
    // Sends the default location into the temporary folder, so the test does not open the user's
    // own store.
    ScopedEnv xdg("XDG_DATA_HOME", folder.path());
    // Starts with text in it to show that a successful open clears the notice.
    std::string notice = "stale";

    auto memory = PreferenceStorePath::openFromOption(":memory:", "g", &notice);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->description(), ":memory:");
    EXPECT_EQ(notice, "");

    auto byDefault = PreferenceStorePath::openFromOption("", "g", &notice);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->description(), folder.path() + "/holdout/g/prefs.sqlite");
    // Opening alone must create the file, since nothing has been stored yet.
    EXPECT_TRUE(std::filesystem::is_regular_file(byDefault->description()));

    std::string given = folder.file("elsewhere/p.sqlite");
    auto byPath = PreferenceStorePath::openFromOption(given, "g", &notice);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->description(), given);
    Log::setCurrent(nullptr);
}
