// The first line of a reign's story: "The story of " + the leader's full name + ".", appended to
// the main game log when a designer list calls addGameLogStartGameText. The name is the
// CountryNameGenerator's on the scene object named "Values".
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class AddGameLogGameStart final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<AddGameLogGameStart>& t);

    // --- lifecycle
    void awake() override;

    // --- bindable operations
    void addGameLogStartGameText();

private:
    std::string readPlayerName();

    std::string playerName_;
    platform::Handle<platform::GameObject> values_;
};

} // namespace holdout
