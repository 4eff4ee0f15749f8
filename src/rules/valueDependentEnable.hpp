// A scene object shown while a value is at or above a limit: every frame, go is shown when the
// referenced ValueScript's value is at least limitToEnable and hidden below it (switched only
// when its state differs). Without a value or an object it does nothing.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/ValueScript.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class valueDependentEnable final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<ValueScript> value;
    platform::Handle<platform::GameObject> go;
    float limitToEnable = 0.5f;

    static void describe(platform::TypeBuilder<valueDependentEnable>& t);

    // --- lifecycle
    void update() override;
};

} // namespace holdout
