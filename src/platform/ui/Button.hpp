// A push button: a click invokes its designer event list, but only while the button can be
// used (interactable, its object active and the component enabled). Builds on Selectable and
// EventList.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/ui/Selectable.hpp"

namespace holdout::platform {

class Button final : public Selectable {
public:
    EventList onClick;

    static void describe(TypeBuilder<Button>& t);

    // --- bindable operations
    void click() override;
};

} // namespace holdout::platform
