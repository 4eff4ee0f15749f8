// An on/off switch: its graphic (a checkmark) is shown while on; a change of state invokes the
// designer event list and then the code-level listeners with the new state. Setting the state
// it already has notifies no one. Builds on Selectable, EventList and Notifier.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class Toggle final : public Selectable {
public:
    Handle<Graphic> graphic; // shown while on
    EventList onValueChanged;
    Notifier<bool> valueChanged; // code-level listeners, after the designer list

    static void describe(TypeBuilder<Toggle>& t);

    // --- lifecycle
    void onEnable() override { showGraphic(); }

    // --- bindable operations
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // The player's tap: flips the state while the toggle can be used.
    void click() override;

    // --- queries
    bool isOn() const { return isOn_; }

private:
    void showGraphic();
    bool isOn_ = false;
};

} // namespace holdout::platform
