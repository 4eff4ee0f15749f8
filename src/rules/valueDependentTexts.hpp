// A text that follows a value by thresholds: once a second of game time (first one frame after
// start-up) the value is read, and when it has changed the text of its applicable row, translated
// and with its placeholders filled, is written to textTarget (the empty text when no row fits).
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "rules/C_Texts.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class valueDependentTexts final : public platform::Component {
public:
    // --- designer fields, in declaration order
    C_Texts textTarget;
    valueDefinitions::values modifier = valueDefinitions::values::name;
    std::vector<ValueScript::valueToText> valueDependingTexts;
    float value = 0;
    float oldValueForText = -1;

    static void describe(platform::TypeBuilder<valueDependentTexts>& t);

    // --- lifecycle
    void start() override;

    // --- refresh (one look at the value)
    void refresh();

private:
    platform::Task everySecond();
};

} // namespace holdout
