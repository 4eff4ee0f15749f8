// A first-run switch: before its first frame, when the plain store's "firstStartUp" is 0 or
// absent, every object of objectsToDeactivate is switched off, objectToActivate on (the default
// game's tutorial hint), and "firstStartUp" becomes 1; on later runs it does nothing.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class firstStartObjectSetter final : public platform::Component {
public:
    // --- designer fields
    std::vector<platform::Handle<platform::GameObject>> objectsToDeactivate;
    platform::Handle<platform::GameObject> objectToActivate; // optional

    static constexpr const char* firstStartKey = "firstStartUp";

    static void describe(platform::TypeBuilder<firstStartObjectSetter>& t);

    // --- lifecycle
    void start() override;
};

} // namespace holdout
