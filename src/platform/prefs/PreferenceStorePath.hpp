// Where the preference store lives, and opening a store from the command line's --prefs value
// (":memory:", a path, or nothing for the default location under the XDG data folder).
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.hpp"

namespace holdout::platform {

class PreferenceStorePath {
public:
    // --- locations
    // "$XDG_DATA_HOME/holdout/<gameId>/prefs.sqlite", or under "$HOME/.local/share" when
    // XDG_DATA_HOME is unset, empty or relative. gameId goes through safeComponent.
    static std::string defaultPath(const std::string& gameId);
    // gameId as one harmless file-name component: only letters, digits, '-', '_' and single
    // inner dots survive (others become '_'), so it never is or contains "..", '/' or a
    // leading dot; an empty id becomes "game".
    static std::string safeComponent(const std::string& gameId);

    // --- opening
    // ":memory:" gives a memory store, "" the game's own save at defaultPath(gameId), anything
    // else the file the user named. With `inspect`, the file is only read: nothing is created,
    // moved or written. notice as for SqlitePreferenceStore::open.
    static std::unique_ptr<PreferenceStore> openFromOption(const std::string& option, const std::string& gameId,
                                                           std::string* notice, bool inspect = false);
};

} // namespace holdout::platform
