// Destroys a scene object from a designer list: DestroyObject() destroys go (at the end of the
// frame, as every destruction).
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class Destroy final : public platform::Component {
public:
    // --- designer fields
    platform::Handle<platform::GameObject> go;

    static void describe(platform::TypeBuilder<Destroy>& t);

    // --- bindable operations
    void DestroyObject();
};

} // namespace holdout
