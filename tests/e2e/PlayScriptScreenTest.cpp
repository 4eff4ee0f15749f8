// Scripts of the window (`holdout play --script`) are checked as `holdout run` checks them before
// anything runs: a key name that no key has is a usage error naming its line and the closest
// key, since it would press nothing and leave the screenshot silently wrong.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include "../support/Desktop.hpp"
#include "../support/Process.hpp"

namespace holdout::test {
namespace {

TEST(PlayScriptScreen, UnknownKeyNamesAreUsageErrorsWithTheirLine) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    struct Case {
        const char* script;
        int status;
        const char* message; // a part of the output; "" for none expected
    };
    const Case cases[] = {
        {"wait 2\nkey press LeftArow\n", 2,
         "holdout play: script line 2: unknown key 'LeftArow'; did you mean LeftArrow?"},
        {"key down Qq\n", 2, "script line 1: unknown key 'Qq'"},
        {"wait 2\nkey press LeftArrow\nkey press Escape\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult r =
            playUnderX("--software --prefs :memory: --script '" + dir.write("s.txt", c.script) +
                       "' --screenshot '" + dir.file("s.png") + "'");
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

} // namespace
} // namespace holdout::test
#endif
