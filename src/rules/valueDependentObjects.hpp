// One scene object of a list shown for a value: at start-up and then once a second of game time
// the value is rounded down, and object i (from 0) is shown exactly when it equals i + offset
// (with the default offset 1, a value of 1 shows the first object and 0 shows none).
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class GameObject;
}

class valueDependentObjects final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::GameObject> targetObject; // designer note only, not used
    valueDefinitions::values modifier = valueDefinitions::values::name;
    int offset = 1;
    std::vector<platform::Handle<platform::GameObject>> valueDependingObject;
    float value = 0;
    float oldValueForObject = -1;

    static void describe(platform::TypeBuilder<valueDependentObjects>& t);

    // --- lifecycle
    void start() override;

    // --- refresh (one look at the value)
    void refresh();

private:
    platform::Task everySecond();
};

} // namespace holdout
