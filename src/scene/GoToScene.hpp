// Replaces the current scene at once: LoadScene() (bound to a button) loads sceneName at the end
// of this frame.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class GoToScene final : public platform::Component {
public:
    // --- designer fields
    std::string sceneName;

    static void describe(platform::TypeBuilder<GoToScene>& t);

    // --- bindable operations
    void LoadScene();
};

} // namespace holdout
