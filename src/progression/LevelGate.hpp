// A door that opens with the player's level: whenever it becomes active it compares the level
// the secure store holds under "levelUp_actualLevel" with its own and invokes one of two
// designer event lists (the recruit screen opens the veteran's slot this way, without coins).
// Builds on SecurePlayerPrefs and event lists.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class LevelGate final : public platform::Component {
public:
    // --- designer fields, in declaration order
    int level = 0; // the level from which OnLevelReached is invoked
    platform::EventList OnLevelReached;
    platform::EventList OnBelowLevel;

    static void describe(platform::TypeBuilder<LevelGate>& t);

    // --- lifecycle
    void onEnable() override;

    // --- bindable operations
    void CheckLevel();
};

} // namespace holdout
