// World, scene objects and components: lifecycle order, activation, deferred destruction,
// finding, templates, scene reloads, designer bindings, content errors, separate Worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Probe.hpp"
#include "platform/input/Input.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;
using holdout::test::Probe;

namespace {

// Drives a World through scene loads, steps and destruction, and checks the order of the callbacks
// its Probes leave in the shared journal. The journal belongs to the process and not to a World,
// so a test clears it just before the action it measures and then reads it through only() and
// at(). Loading wakes objects at once, while starts, updates and the removal of destroyed objects
// wait for step(), which is why many checks come after one.
std::unique_ptr<World> makeWorld() { return holdout::test::makeProbeWorld(); }

std::vector<std::string>& journal() { return Probe::journal(); }

// Keeps journal order. A suffix such as ".start" selects that callback for all probes, while
// "a1.update" selects a single probe's updates.
std::vector<std::string> only(std::string_view suffix) {
    std::vector<std::string> out;
    for (auto& e : journal())
        if (e.ends_with(suffix)) out.push_back(e);
    return out;
}

// Gives the index of the first match only, or -1 for an absent entry; -1 compares less than every
// real index.
std::ptrdiff_t at(const std::string& entry) {
    auto it = std::find(journal().begin(), journal().end(), entry);
    return it == journal().end() ? -1 : it - journal().begin();
}

} // namespace

TEST(WorldLifecycle, SceneWakesEverythingBeforeAnyStartAndRunsPhasesInOrder) {
    auto world = makeWorld();
    journal().clear();
    ASSERT_TRUE(world->loadScene("Main"));
    // Wake (and enable) in scene order; the disabled component wakes but is not enabled; the
    // inactive object does not wake at all.
    EXPECT_EQ(only(".awake"), (std::vector<std::string>{"a1.awake", "a2.awake", "a1child.awake",
                                                         "b.awake", "b1.awake"}));
    EXPECT_EQ(at("a2.onEnable"), -1);
    EXPECT_EQ(at("hidden.awake"), -1);
    EXPECT_EQ(only(".start").size(), 0u);

    journal().clear();
    // Two steps tell the phases that repeat from the one that does not: a1 updates twice, but the
    // four starts all fall in the first step.
    world->step(0.02f);
    world->step(0.02f);
    EXPECT_EQ(only(".start").size(), 4u); // once each, enabled ones only
    // a1 comes first and b1 last in scene order, so comparing b1 in one phase with a1 in the next
    // shows that a phase finishes for all objects before the next begins.
    EXPECT_LT(at("b1.start"), at("a1.update"));
    EXPECT_LT(at("b1.update"), at("a1.lateUpdate"));
    EXPECT_EQ(only("a1.update").size(), 2u);
}

TEST(WorldLifecycle, StepHooksRunBeforeStartsAndAfterTheEndOfFrameAndAddedOnesWaitAStep) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    GameObject* b = world->find("/B");
    ASSERT_NE(b, nullptr);
    journal().clear();
    world->addPreUpdateHook([](World& w) {
        journal().push_back("pre");
        // Added while the pre-update hooks run: waits for the next step.
        static bool once = false;
        // std::exchange returns the old value, false only on the first call, so a single extra
        // hook is added however many steps run.
        if (!std::exchange(once, true))
            w.addPreUpdateHook([](World&) { journal().push_back("late pre"); });
    });
    // The hook holds a Handle because b is destroyed before it runs: the handle then tests false,
    // where a raw pointer would dangle.
    world->addEndOfStepHook([b = Handle<GameObject>(b)](World& w) {
        // The frame's destruction is done, and the frame's input is still there.
        journal().push_back(std::string("end ") + (b ? "b alive" : "b gone") + " " +
                            std::to_string(w.input().pointerWentDown()));
    });
    // The press and the destroy both come before the step, so its last hook can report the two
    // together: "b gone", and 1 for the pointer that went down.
    world->input().pointerPress({10, 10});
    b->destroy();
    world->step(0.02f);
    EXPECT_EQ(journal().front(), "pre");
    EXPECT_LT(at("pre"), at("a1.start"));
    EXPECT_EQ(journal().back(), "end b gone 1");
    EXPECT_EQ(at("late pre"), -1);
    journal().clear();
    // Only in this second step does the hook added during the first one run, after "pre" because
    // it was added later.
    world->step(0.02f);
    EXPECT_EQ(journal()[0], "pre");
    EXPECT_EQ(journal()[1], "late pre");
}

TEST(WorldLifecycle, ActivationWakesLateAndPairsEnableWithDisable) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    GameObject* hidden = world->find("/B/Hidden");
    ASSERT_NE(hidden, nullptr);
    journal().clear();
    // Both callbacks run inside setActive, without a step. The object was inactive at load, so
    // this is its first wake.
    hidden->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"hidden.awake", "hidden.onEnable"}));
    journal().clear();
    // Hidden keeps its own active flag while its parent is off, so activeSelf stays true and only
    // activeInHierarchy turns false.
    world->find("/B")->setActive(false); // the whole subtree goes down
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.onDisable", "b1.onDisable", "hidden.onDisable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_TRUE(hidden->activeSelf());
    journal().clear();
    world->step(0.02f);
    EXPECT_EQ(at("b.update"), -1);
}

TEST(WorldLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    world->step(0.02f);
    auto* a1 = world->find("/A")->getComponent<Probe>();
    ASSERT_NE(a1->target.get(), nullptr);
    Handle<GameObject> b(world->find("/B"));
    journal().clear();
    // destroy() only marks the object: the handle still tests true and no onDestroy is written
    // until the next step ends.
    b->destroy();
    EXPECT_TRUE(b); // still there until the frame ends
    EXPECT_EQ(at("b.onDestroy"), -1);
    world->step(0.02f);
    EXPECT_FALSE(b);
    // a1 itself lives on, but its target goes away together with /B, and the handle turns null
    // instead of dangling.
    EXPECT_EQ(a1->target.get(), nullptr);
    EXPECT_LT(at("b1.onDisable"), at("b.onDestroy"));
    EXPECT_EQ(world->find("/B"), nullptr);
    EXPECT_EQ(at("b.update"), -1); // destroyed objects do not update in their last frame
}

TEST(WorldObjects, FindsByNameAndPathAndKeepsSiblingOrder) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    GameObject* b = world->find("/B");
    EXPECT_EQ(world->find("/B/B1")->path(), "/B/B1");
    EXPECT_EQ(b->find("B1"), world->find("/B/B1"));
    EXPECT_EQ(world->find("/B/Nope"), nullptr);
    EXPECT_EQ(world->find("B"), nullptr); // not absolute
    // Moving Hidden to index 0 makes it the first child, ahead of B1.
    world->find("/B/Hidden")->setSiblingIndex(0);
    EXPECT_EQ(b->child(0)->name, "Hidden");
    EXPECT_EQ(b->getComponent("Probe"), b->getComponent<Probe>());
}

TEST(WorldTemplates, ExtendsOverridesAndResolvesReferencesInsideTheInstance) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    journal().clear();
    GameObject* parent = world->find("/A");
    GameObject* first = world->instantiate("Derived", parent);
    // A second instance of the same template under the same parent shows that references resolve
    // per instance: each target must be the Inner below its own root.
    GameObject* second = world->instantiate("Derived", parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* probe = first->getComponent<Probe>();
    EXPECT_EQ(probe->label, "derived");
    ASSERT_NE(probe->target.get(), nullptr);
    EXPECT_EQ(probe->target->gameObject(), first->find("Inner")); // its own child, not the other's
    EXPECT_EQ(second->getComponent<Probe>()->target->gameObject(), second->find("Inner"));
    EXPECT_NE(first->find("Extra"), first);
    // Templates wake synchronously under their parent.
    EXPECT_EQ(at("derived.awake"), 0);
    EXPECT_NE(at("extra.onEnable"), -1);
}

TEST(WorldScenes, ReloadAtEndOfFrameDestroysAllAndBuildsAfresh) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    world->step(0.02f);
    Handle<GameObject> old(world->find("/A"));
    // The request only queues the load; the old scene stays until the step below ends.
    world->requestSceneLoad("Main");
    journal().clear();
    world->step(0.02f);
    // A new /A stands at the same path, yet the old handle is empty: a handle follows the object,
    // not its path.
    EXPECT_FALSE(old);
    EXPECT_NE(world->find("/A"), nullptr);
    // Old and new object share the label a1, so the two entries show that teardown comes before
    // the rebuild.
    EXPECT_LT(at("a1.onDestroy"), at("a1.awake"));
    EXPECT_EQ(world->activeSceneName(), "Main");
    world->requestSceneLoad("Other");
    world->step(0.02f);
    EXPECT_EQ(world->activeSceneName(), "Other");
    EXPECT_EQ(world->find("/A"), nullptr);
}

TEST(WorldScenes, PersistentObjectsSurviveLoadsAndShutdownDestroysEverything) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    // Keeping /A keeps its subtree too, so /A/A1 can still be found after Other has replaced Main.
    world->keepAcrossLoads(world->find("/A"));
    world->requestSceneLoad("Other");
    world->step(0.02f);
    EXPECT_NE(world->find("/A/A1"), nullptr);
    journal().clear();
    // shutdown() reaches both groups: a1 belongs to the kept object, solo to the scene Other.
    world->shutdown();
    EXPECT_NE(at("a1.onDestroy"), -1);
    EXPECT_NE(at("solo.onDestroy"), -1);
}

TEST(WorldBindings, EventListCallsBoundOperationsInOrderWithArguments) {
    auto world = makeWorld();
    ASSERT_TRUE(world->loadScene("Main"));
    auto* b = world->find("/B")->getComponent<Probe>();
    auto* a = world->find("/A")->getComponent<Probe>();
    ASSERT_EQ(b->onPing.size(), 2u);
    EXPECT_EQ(b->onPing.bindings()[0].componentType()->name(), "Probe");
    EXPECT_EQ(b->onPing.bindings()[0].targetComponent(), world->find("/B/B1")->getComponent<Probe>());
    journal().clear();
    // One ping runs both bindings: record on b1 writes "b1:pinged", and count on a adds 3. Only
    // record writes to the journal, hence the single entry.
    b->ping();
    EXPECT_EQ(journal(), (std::vector<std::string>{"b1:pinged"}));
    EXPECT_EQ(a->counted, 3);
    // Written back in designer form, arguments included.
    auto written = FieldCodec<EventList>::write(b->onPing);
    EXPECT_EQ(compactJson(written),
              R"([{"call":"/B/B1#Probe.record","arg":"pinged"},{"call":"/A#Probe.count","arg":3}])");
    world->find("/B/B1")->destroy();
    world->step(0.02f);
    b->ping(); // the bound object is gone: the binding is skipped, the rest still runs
    // The second ping adds 3 again, 3 + 3 = 6, although the binding ahead of it has lost its
    // target.
    EXPECT_EQ(a->counted, 6);
}

TEST(WorldContent, ErrorsNameFileJsonPathAndExpectation) {
    auto world = makeWorld();
    // Bad content does not fail the load: the call returns true and the errors go to the log. Only
    // a scene that cannot be loaded at all, as below, returns false.
    ASSERT_TRUE(world->loadScene("Broken"));
    const auto& entries = world->log().entries();
    auto has = [&](std::string_view fragment) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("scenes/Broken.json: /objects/0/components/0/label: expected a string, got 5"));
    EXPECT_TRUE(has("scenes/Broken.json: /objects/0/components/1: unknown component type 'Nope'"));
    EXPECT_FALSE(world->loadScene("Missing"));
    EXPECT_TRUE(has("Scene 'Missing' could not be loaded"));
}

TEST(WorldInstances, TwoWorldsKeepSeparateSingleInstances) {
    auto w1 = makeWorld();
    auto w2 = makeWorld();
    GameObject* g1 = w1->createObject("P");
    GameObject* g2 = w2->createObject("P");
    Probe* p1;
    Probe* p2;
    {
        // The block ends this Scope before the one for w2 begins, so each component is added and
        // set as instance under its own World.
        World::Scope s(*w1);
        p1 = g1->addComponent<Probe>();
        w1->setInstance(p1);
    }
    {
        World::Scope s(*w2);
        p2 = g2->addComponent<Probe>();
        w2->setInstance(p2);
    }
    EXPECT_EQ(w1->instance<Probe>(), p1);
    EXPECT_EQ(w2->instance<Probe>(), p2);
    g1->destroy();
    // Destruction waits for the step, after which w1 drops its instance by itself; w2 still holds
    // p2.
    w1->step(0.02f);
    EXPECT_EQ(w1->instance<Probe>(), nullptr);
    EXPECT_EQ(w2->instance<Probe>(), p2);
}

TEST(WorldScenes, AnObjectKeptAcrossLoadsIsBuiltOnceHoweverOftenItsSceneLoads) {
    auto world = makeWorld();
    // Cleared once, before the first load, so the counts at the end cover both loads of Kept.
    journal().clear();
    ASSERT_TRUE(world->loadScene("Kept"));
    world->step(0.02f);
    ASSERT_TRUE(world->loadScene("Other"));
    world->step(0.02f);
    ASSERT_TRUE(world->loadScene("Kept"));
    world->step(0.02f);
    EXPECT_NE(world->find("/Keeper"), nullptr);
    EXPECT_NE(world->find("/Local"), nullptr);
    EXPECT_EQ(only("keeper.awake").size(), 1u); // never built a second time
    EXPECT_EQ(only("local.awake").size(), 2u);
    // A single root shows that the second load left no duplicate keeper behind.
    EXPECT_EQ(world->persistentScene().roots().size(), 1u);
}
