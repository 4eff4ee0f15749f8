// Preference store location from the XDG base-directory rules, and the --prefs option.
#include "platform/prefs/PreferenceStorePath.hpp"

#include <cstdlib>

#include <pwd.h> // home folder when HOME is unset
#include <unistd.h>

#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/prefs/SqlitePreferenceStore.hpp"

namespace holdout::platform {
namespace {

// The XDG rules ignore a relative value.
std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as "", which callers treat as not set: "data"
    // gives "", "/data" gives "/data".
    return value && value[0] == '/' ? value : "";
}

std::string dataHome() {
    std::string xdg = absoluteEnv("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg;
    std::string home = absoluteEnv("HOME");
    if (home.empty()) {
        const passwd* user = getpwuid(getuid());
        // Without a password entry the current folder is used, giving "./.local/share".
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return home + "/.local/share";
}

bool plainByte(char c) {
    // Spelled out as ranges so the locale plays no part; each byte of a non-ASCII UTF-8 character
    // fails and becomes its own '_'.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

// --- locations

std::string PreferenceStorePath::defaultPath(const std::string& gameId) {
    return dataHome() + "/holdout/" + safeComponent(gameId) + "/prefs.sqlite";
}

std::string PreferenceStorePath::safeComponent(const std::string& gameId) {
    if (gameId.empty()) return "game";
    std::string out;
    out.reserve(gameId.size());
    for (char c : gameId) {
        // Tests the output so far, not the input: a dot passes only after a character that is not
        // a dot. "a..b" becomes "a._b", and "../a.b" becomes "_._a.b".
        bool innerDot = c == '.' && !out.empty() && out.back() != '.';
        out.push_back(plainByte(c) || innerDot ? c : '_');
    }
    return out;
}

// --- opening

std::unique_ptr<PreferenceStore> PreferenceStorePath::openFromOption(const std::string& option,
                                                                     const std::string& gameId,
                                                                     std::string* notice, bool inspect) {
    if (option == ":memory:") {
        if (notice) notice->clear();
        return std::make_unique<MemoryPreferenceStore>();
    }
    using Access = SqlitePreferenceStore::Access;
    // inspect wins over the other two, also for the default path. The difference between the
    // others matters for a file that is no save: open() moves it aside under ownSave but refuses
    // and leaves it in place under namedFile.
    Access access = inspect ? Access::inspect : option.empty() ? Access::ownSave : Access::namedFile;
    return SqlitePreferenceStore::open(option.empty() ? defaultPath(gameId) : option, notice, access);
}

} // namespace holdout::platform
