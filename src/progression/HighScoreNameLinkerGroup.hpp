// All score tables of a scene, updated together when a reign ends (the game state manager calls
// generateLinks before its game-over list). One per scene; builds on HighScoreNameLinker.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class HighScoreNameLinker;

class HighScoreNameLinkerGroup final : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::Handle<HighScoreNameLinker>> hsnl;

    static HighScoreNameLinkerGroup* instance();
    static void describe(platform::TypeBuilder<HighScoreNameLinkerGroup>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    // A new entry in every table, in array order.
    void generateLinks();
};

} // namespace holdout
