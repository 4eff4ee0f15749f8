// A settings toggle that shows a switch kept in a store by another component (the reward clips'
// "adsEnabled" of PlayRewardedAd): before its first frame the toggle is set to the stored state
// without invoking its change list, so opening the settings never writes the switch; the
// toggle's own list does the writing when the player flips it.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class SavedSwitchToggle final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::Toggle> toggle;
    std::string key;             // the stored switch
    bool secure = false;         // read through SecurePlayerPrefs instead of the plain store
    bool valueWhenAbsent = true; // what an absent key means (the owner's first-run state)

    static void describe(platform::TypeBuilder<SavedSwitchToggle>& t);

    // --- lifecycle
    void start() override;

    // --- bindable operations
    // Shows the stored state again (after another component changed it).
    void refresh();

    // --- queries
    bool storedState() const;
};

} // namespace holdout
