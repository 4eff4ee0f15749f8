// Opening a web address in the desktop's browser: only http and https addresses with a host are
// opened, handed as one argument to the desktop's opener ("xdg-open") started directly with
// posix_spawnp, never through a shell, so no address can run a command. The launcher can be
// replaced (tests use a fake one). Held per World as World state.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::platform {

class UrlOpener {
public:
    // Starts a program with these arguments (argv[0] is the program, found on PATH) without
    // waiting for it; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    UrlOpener();

    // --- configuration
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    static constexpr const char* openerProgram = "xdg-open";

    // --- opening
    // Whether `url` is an address this opener hands on: "http://" or "https://" (any case)
    // followed by a host, and no spaces or control characters anywhere.
    static bool isWebAddress(std::string_view url);
    // Opens `url` when it is a web address; false (with a warning naming it) otherwise or when
    // the opener could not be started.
    bool open(const std::string& url);

    // The default launcher: posix_spawnp of argv, the child reaped by a detached waiter.
    static bool spawnDetached(const std::vector<std::string>& argv);

private:
    Launcher launcher_;
};

} // namespace holdout::platform
