// The objects' refresh: the value rounded down picks the one object shown. A value type without a
// script leaves the objects as they are.
#include "rules/valueDependentObjects.hpp"

#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void valueDependentObjects::describe(platform::TypeBuilder<valueDependentObjects>& t) {
    t.field("targetObject", &valueDependentObjects::targetObject)
        .field("modifier", &valueDependentObjects::modifier)
        .field("offset", &valueDependentObjects::offset)
        .field("valueDependingObject", &valueDependentObjects::valueDependingObject)
        .field("value", &valueDependentObjects::value)
        .field("oldValueForObject", &valueDependentObjects::oldValueForObject);
}

void valueDependentObjects::start() {
    startTask(everySecond());
}

platform::Task valueDependentObjects::everySecond() {
    while (true) {
        refresh();
        co_await platform::seconds(1.0f);
    }
}

void valueDependentObjects::refresh() {
    valueManager* registry = valueManager::instance();
    ValueScript* script = registry ? registry->getFirstFittingValue(modifier) : nullptr;
    // oldValueForObject stays as it was here, so a script that registers later is still picked up
    // by a following look.
    if (!script) return;
    value = std::floor(script->value);
    if (value != oldValueForObject) {
        // Each live entry is set, shown or hidden: with offset 1 a value of 2.7 becomes 2, so
        // index 1 is shown and the others are hidden.
        for (std::size_t i = 0; i < valueDependingObject.size(); ++i)
            if (platform::GameObject* o = valueDependingObject[i].get())
                o->setActive(value == static_cast<float>(static_cast<int>(i) + offset));
    }
    oldValueForObject = value;
}

} // namespace holdout
