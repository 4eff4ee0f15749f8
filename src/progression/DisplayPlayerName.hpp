// The leader's name from the game's fixed leader list (PlayerData), by the given-name index the
// secure store holds under "name", shown when the component wakes. Builds on PlayerData and
// SecurePlayerPrefs.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
class Text;
} // namespace platform

class DisplayPlayerName final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::GameObject> playerDataObject;
    platform::Handle<platform::Text> playerNameText;
    int numPlayer = 0; // the index shown

    static void describe(platform::TypeBuilder<DisplayPlayerName>& t);

    // --- lifecycle
    void awake() override;
};

} // namespace holdout
