// An image that follows a value by thresholds: once a second of game time (the first look one
// frame after start-up, when the values have registered) the value is read, and when it has
// changed the icon of its applicable row is put on targetImage. Builds on the value registry.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class valueDependentImages final : public platform::Component {
public:
    // --- designer fields, in declaration order
    platform::Handle<platform::Image> targetImage;
    valueDefinitions::values modifier = valueDefinitions::values::name;
    std::vector<ValueScript::valueToIcon> valueDependingIcons;
    float value = 0;            // the value last read
    float oldValueForIcon = -1; // the value the icon was chosen for

    static void describe(platform::TypeBuilder<valueDependentImages>& t);

    // --- lifecycle
    void start() override;

    // --- refresh (one look at the value; public for the refresh task and tests)
    void refresh();

    // "The value '<name>' couldn't be found int the manager." for the components bound to a value
    // type without a script; true when the script is there.
    static ValueScript* scriptOrError(valueDefinitions::values type);

private:
    platform::Task everySecond();
};

} // namespace holdout
