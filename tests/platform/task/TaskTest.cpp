// Frame tasks: first step at once, each awaitable's resume frame, start order, nesting, and
// ending with the owning component or by handle, also from inside the task's own step.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;

namespace {

class Runner : public Component {
public:
    // Shared, so a test can read it after the runner is gone.
    static inline std::vector<std::string> log;
    bool logUpdates = true;
    static bool has(const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); }

    Task waitFrames(std::string name, int frames) {
        log.push_back(name + ".begin");
        for (int i = 0; i < frames; ++i) co_await nextFrame();
        log.push_back(name + ".end");
    }
    Task waitSeconds(float t, bool real) {
        log.push_back("s.begin");
        if (real) co_await realSeconds(t);
        else co_await seconds(t);
        log.push_back("s.end@" + std::to_string(world()->frame()));
    }
    Task waitUntil(const bool* flag) {
        co_await until([flag] { return *flag; });
        log.push_back("until.end@" + std::to_string(world()->frame()));
    }
    Task inner() {
        co_await nextFrame();
        log.push_back("inner.end@" + std::to_string(world()->frame()));
    }
    // Switches its own component off from inside its step (a delay whose list closes the
    // panel it sits on), then goes on to its next wait.
    Task switchOffItself() {
        co_await nextFrame();
        setEnabled(false);
        log.push_back("off.after");
        co_await nextFrame();
        log.push_back("off.resumed");
    }
    Task outer() {
        log.push_back("outer.begin");
        co_await inner();
        log.push_back("outer.end@" + std::to_string(world()->frame()));
    }
    void update() override {
        if (logUpdates) log.push_back("update");
    }
};

struct Fixture {
    World world{WorldOptions{}};
    Runner* runner;
    Fixture() {
        world.log().setConsole(false);
        World::Scope s(world);
        Runner::log.clear();
        runner = world.createObject("R")->addComponent<Runner>();
        world.step(0.1f); // frame 1: started
        runner->log.clear();
    }
    void step(float dt = 0.1f) { world.step(dt); }
};

} // namespace

TEST(FrameTasks, FirstStepRunsAtOnceAndNextFrameResumesAfterUpdates) {
    Fixture f;
    World::Scope s(f.world);
    f.runner->startTask(f.runner->waitFrames("a", 2));
    f.runner->startTask(f.runner->waitFrames("b", 1));
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"a.begin", "b.begin"}));
    f.step();
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"a.begin", "b.begin", "update", "b.end"}));
    f.step();
    EXPECT_EQ(f.runner->log.back(), "a.end");
    EXPECT_EQ(f.world.tasks().count(), 0u);
}

TEST(FrameTasks, SecondsFollowGameTimeAndRealSecondsIgnoreTimeScale) {
    {
        Fixture f;
        World::Scope s(f.world);
        f.runner->startTask(f.runner->waitSeconds(0.25f, false)); // frame 1 at t=0.1
        for (int i = 0; i < 4; ++i) f.step();
        EXPECT_TRUE(f.runner->has("s.end@4")); // t reaches 0.4 >= 0.35 at frame 4
    }
    {
        Fixture f;
        World::Scope s(f.world);
        f.world.time().setTimeScale(0);
        f.runner->startTask(f.runner->waitSeconds(0.25f, true));
        for (int i = 0; i < 4; ++i) f.step();
        EXPECT_TRUE(f.runner->has("s.end@4"));
        f.runner->log.clear();
        f.runner->startTask(f.runner->waitSeconds(0.25f, false));
        for (int i = 0; i < 4; ++i) f.step();
        EXPECT_TRUE(f.runner->has("s.begin"));
        EXPECT_FALSE(f.runner->has("s.end@9")); // game time stands still
    }
    {
        // A fast-forward pace (simulations): frames of 0.1 real seconds are 1 game second each,
        // times the time scale, while real time keeps its pace.
        Fixture f;
        World::Scope s(f.world);
        f.world.time().setPace(10);
        f.world.time().setTimeScale(0.5f);
        f.runner->startTask(f.runner->waitSeconds(0.9f, false)); // game time 0.1 at frame 1
        f.step();
        EXPECT_FLOAT_EQ(f.world.time().deltaTime(), 0.5f);
        EXPECT_FLOAT_EQ(f.world.time().unscaledDeltaTime(), 0.1f);
        EXPECT_FALSE(f.runner->has("s.end@2"));
        f.step();
        EXPECT_TRUE(f.runner->has("s.end@3")); // game time 1.1 >= 1.0
        EXPECT_NEAR(f.world.time().realtimeSinceStartup(), 0.3f, 1e-6f);
    }
}

TEST(FrameTasks, UntilResumesInTheFirstFrameThePredicateHolds) {
    Fixture f;
    World::Scope s(f.world);
    bool flag = false;
    f.runner->startTask(f.runner->waitUntil(&flag));
    f.step();
    f.step();
    flag = true;
    f.step();
    EXPECT_EQ(f.runner->log.back(), "until.end@4");
}

TEST(FrameTasks, AwaitingANestedTaskContinuesWhenItEnds) {
    Fixture f;
    World::Scope s(f.world);
    f.runner->startTask(f.runner->outer());
    f.step();
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"outer.begin", "update", "inner.end@2", "outer.end@2"}));
}

TEST(FrameTasks, EndWithDisableDestroyOrHandle) {
    Fixture f;
    World::Scope s(f.world);
    TaskHandle h = f.runner->startTask(f.runner->waitFrames("a", 5));
    EXPECT_TRUE(h.running());
    h.stop();
    EXPECT_FALSE(h.running());
    f.runner->startTask(f.runner->waitFrames("b", 5));
    f.runner->setEnabled(false);
    EXPECT_EQ(f.world.tasks().count(), 0u);
    f.runner->setEnabled(true);
    f.runner->startTask(f.runner->waitFrames("c", 5));
    f.runner->gameObject()->destroy();
    f.step();
    f.step();
    EXPECT_EQ(f.world.tasks().count(), 0u);
    for (auto& e : Runner::log) EXPECT_EQ(e.find(".end"), std::string::npos) << e;
}

TEST(FrameTasks, ATaskThatSwitchesItsComponentOffEndsItsStepAndIsNeverResumed) {
    Fixture f;
    World::Scope s(f.world);
    f.runner->logUpdates = false;
    f.runner->startTask(f.runner->switchOffItself());
    f.step(); // the step runs on after the switch (its frame is not freed under it)
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"off.after"}));
    EXPECT_EQ(f.world.tasks().count(), 0u);
    f.runner->setEnabled(true);
    f.step();
    f.step();
    EXPECT_FALSE(f.runner->has("off.resumed"));
}
