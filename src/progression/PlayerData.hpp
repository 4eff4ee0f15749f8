// The game's fixed list of leaders: names, portraits (parallel to the names) and surnames, read
// by index by the leader displays. Designer data only; nothing happens when it starts.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class PlayerData final : public platform::Component {
public:
    std::vector<std::string> playerNames;
    std::vector<platform::Sprite> playerPortraits;
    std::vector<std::string> playerSurnames;

    static void describe(platform::TypeBuilder<PlayerData>& t) {
        t.field("playerNames", &PlayerData::playerNames)
            .field("playerPortraits", &PlayerData::playerPortraits)
            .field("playerSurnames", &PlayerData::playerSurnames);
    }
};

} // namespace holdout
