// Opening web addresses: only http and https addresses with a host reach the launcher, each as
// one argument after the opener's name (so nothing in it is read by a shell); refused addresses
// and a launcher that fails are told in the log. A fake launcher stands in for the desktop.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/log/DebuggerPause.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/UrlOpener.hpp"

using holdout::platform::UrlOpener;

TEST(UrlOpener, OnlyWebAddressesAreHandedOnAsOneArgument) {
    struct Case {
        const char* url;
        bool opened;
    };
    for (Case c :
         {Case{"https://example.org/help?x=1&y=2", true}, Case{"HTTP://example.org", true},
          Case{"http://a", true}, Case{"https://", false}, Case{"https:///path", false},
          Case{"URL", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"ftp://example.org", false}, Case{"https://example.org/a b", false},
          Case{"https://example.org/;rm -rf ~", false}, Case{"https://example.org/\n", false},
          Case{"--help", false}, Case{"", false}}) {
        UrlOpener opener;
        std::vector<std::vector<std::string>> launched;
        opener.setLauncher([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
        if (c.opened) {
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}))
                << c.url;
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
}

TEST(UrlOpener, ARefusedAddressAndAFailedLaunchAreLogged) {
    holdout::platform::Log log;
    log.setConsole(false);
    holdout::platform::Log::setCurrent(&log);
    UrlOpener opener;
    opener.setLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.open("mailto:me@example.org"));
    EXPECT_TRUE(
        log.contains("Not opened: 'mailto:me@example.org' is not an http or https address."));
    EXPECT_FALSE(opener.open("https://example.org"));
    EXPECT_TRUE(log.contains("Could not start xdg-open to open 'https://example.org'."));
    holdout::platform::Log::setCurrent(nullptr);
}

TEST(UrlOpener, TheDefaultLauncherStartsAProgramWithoutAShell) {
    // A program that is not there cannot be started; one that is starts and is reaped. Its
    // argument reaches it as it stands: a shell would have run the command inside it.
    const std::filesystem::path marker =
        std::filesystem::temp_directory_path() / ("holdout-opener-" + std::to_string(::getpid()));
    std::filesystem::remove(marker);
    EXPECT_FALSE(UrlOpener::spawnDetached({"holdout-no-such-program-anywhere"}));
    EXPECT_FALSE(UrlOpener::spawnDetached({}));
    EXPECT_TRUE(
        UrlOpener::spawnDetached({"true", "https://example.org/$(touch " + marker.string() + ")"}));
    EXPECT_TRUE(
        UrlOpener::spawnDetached({"true", "https://example.org/`touch " + marker.string() + "`"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the address went through a shell";
    std::filesystem::remove(marker);
}

TEST(DebuggerPause, OutsideADebuggerThePauseIsANoOp) {
    // Under a debugger this test stops here once, which is what the pause is for.
    const bool attached = holdout::platform::DebuggerPause::debuggerAttached();
    EXPECT_EQ(holdout::platform::DebuggerPause::pause(), attached);
}
