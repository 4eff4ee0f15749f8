// The address check and the spawn. The child's exit is awaited on a detached thread so that it
// leaves no zombie behind; the opener returns at once (a browser may run for hours).
#include "platform/services/UrlOpener.hpp"

#include <spawn.h>    // posix_spawnp: the opener runs without a shell in between
#include <sys/wait.h> // waitpid for the detached reaper

#include <cctype>
#include <thread>

#include "platform/log/Log.hpp"

extern char** environ;

namespace holdout::platform {

UrlOpener::UrlOpener() : launcher_(&UrlOpener::spawnDetached) {}

bool UrlOpener::isWebAddress(std::string_view url) {
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    std::string lower;
    for (char c : url.substr(0, 8))
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string_view rest;
    if (lower.starts_with("https://"))
        rest = url.substr(8);
    else if (lower.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    // A host: at least one character before any path, query or fragment.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool UrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log::warning("Not opened: '" + url + "' is not an http or https address.");
        return false;
    }
    if (!launcher_ || !launcher_({openerProgram, url})) {
        log::warning("Could not start " + std::string(openerProgram) + " to open '" + url + "'.");
        return false;
    }
    return true;
}

bool UrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace holdout::platform
