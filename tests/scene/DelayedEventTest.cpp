// The delay: AfterDelay one frame after the time has run out, in game or real time, the
// countdown on its widgets, and calls while a delay runs ignored or restarting it.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scene/DelayedEvent.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

DelayedEvent* delayed(GameWorld& g, const std::string& fields) {
    auto* o = g.build(R"({"name": "Timer", "components": [{"type": "Probe", "label": "t"}, {"type": "Text"},
        {"type": "Slider"}, {"type": "DelayedEvent", "delay": 0.5,
         "countdownDisplay": {"countdownText": "/Timer#Text", "countdownSlider": "/Timer#Slider", "countdownFormat": "0.0"},
         "AfterDelay": [{"call": "/Timer#Probe.record", "arg": "done"}])" +
                      fields + "}]}");
    Probe::journal().clear();
    return o->getComponent<DelayedEvent>();
}

int done() { return static_cast<int>(std::count(Probe::journal().begin(), Probe::journal().end(), "t:done")); }

} // namespace

TEST(DelayedEvent, FiresOneFrameAfterTheDelayAndShowsTheCountdown) {
    GameWorld g;
    DelayedEvent* d = delayed(g, "");
    g.frames(1, 0.125f);
    d->startEventdelay(); // the first step runs at once, with the last frame's time
    EXPECT_TRUE(d->timerActive);
    g.frames(2, 0.125f);
    EXPECT_EQ(g.world->find("/Timer")->getComponent<platform::Text>()->text, "0.1");
    EXPECT_FLOAT_EQ(g.world->find("/Timer")->getComponent<platform::Slider>()->maxValue(), 0.5f);
    g.frames(2, 0.125f); // the time runs out in the first of these; the next step sees it
    EXPECT_EQ(done(), 0);
    g.frames(1, 0.125f);
    EXPECT_EQ(done(), 1);
    EXPECT_FALSE(d->timerActive);
}

TEST(DelayedEvent, CallsDuringARunAreIgnoredUnlessRetriggerable) {
    for (bool retrigger : {false, true}) {
        GameWorld g;
        DelayedEvent* d = delayed(g, retrigger ? R"(, "retriggerable": true)" : "");
        g.frames(1, 0.125f);
        d->startEventdelay();
        g.frames(2, 0.125f);
        d->startEventdelay();
        g.frames(3, 0.125f);
        EXPECT_EQ(done(), retrigger ? 0 : 1) << retrigger;
        g.frames(2, 0.125f);
        EXPECT_EQ(done(), 1) << retrigger;
    }
}

TEST(DelayedEvent, StartOnStartAndRealTime) {
    GameWorld g;
    delayed(g, R"(, "startOnStart": true, "unscaledTime": true)");
    g.world->time().setTimeScale(0);
    g.frames(8, 0.125f);
    EXPECT_EQ(done(), 1) << "a paused game still counts real time";
}
