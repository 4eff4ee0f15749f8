// A designer's shortcut for trying the game: one wrapped result applied when an event list (a
// debug button) calls it, such as a full store of supplies. Its texts are not translated.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "rules/ConditionsAndEffects.hpp"

namespace holdout {

class ResultCheat final : public platform::Component {
public:
    // --- designer fields
    ConditionsAndEffects::C_Changes changes;

    static void describe(platform::TypeBuilder<ResultCheat>& t);

    // --- bindable operations
    void addCheats();
};

} // namespace holdout
