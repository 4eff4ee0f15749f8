// A delay that designers wire with event lists: started by a binding (or when the scene
// starts), it counts down in game or real time, shows the remaining time on an optional text and
// slider, and then invokes AfterDelay. The default game uses it for the moment between a fallen
// camp and the next reign: a game over that AfterDelay will call is announced when the delay
// starts, so the reign ends at once and only the reload waits.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/task/TaskHandle.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class DelayedEvent final : public platform::Component {
public:
    struct C_UIDisplays {
        platform::Handle<platform::Text> countdownText;
        std::string countdownFormat = "#";
        platform::Handle<platform::Slider> countdownSlider;
        static void describe(platform::Fields<C_UIDisplays>& f);
    };

    // --- designer fields, in declaration order
    bool retriggerable = false;
    bool unscaledTime = false;
    bool startOnStart = false;
    float delay = 1;
    C_UIDisplays countdownDisplay;
    platform::EventList AfterDelay;
    bool timerActive = false;

    static void describe(platform::TypeBuilder<DelayedEvent>& t);

    // --- lifecycle
    void start() override;

    // --- bindable operations
    void startEventdelay();

private:
    platform::Task delayTask();
    void startDelay();
    void showCountdown(float remaining);

    platform::TaskHandle running_;
};

} // namespace holdout
