// The game's fixed list of survivors other than the leader: names and portraits (parallel to the
// names), read by index by the recruit and story components. Designer data only; nothing happens
// when it starts.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class SurvivorData final : public platform::Component {
public:
    std::vector<std::string> survivorNames;
    std::vector<platform::Sprite> survivorPortraits;

    static void describe(platform::TypeBuilder<SurvivorData>& t) {
        t.field("survivorNames", &SurvivorData::survivorNames)
            .field("survivorPortraits", &SurvivorData::survivorPortraits);
    }
};

} // namespace holdout
