// The small timed and input-driven scene components: timed switches on game time, delayed and
// immediate scene loads, the first-start switch over two runs, random lists, animator
// parameters, position switching, the held-pointer flag, the debug log, tagged contacts and
// trigger entries, the store erase, destruction, the web opener's binding, the easing step, the
// stored picture choice and the scrollbar's step buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/GameWorld.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/services/UrlOpener.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "records/GameDictionary.hpp"
#include "scene/AnimationBool.hpp"
#include "scene/AnimationInt.hpp"
#include "scene/ButtonPressed.hpp"
#include "scene/DebugEvent.hpp"
#include "scene/DeletePreferences.hpp"
#include "scene/Destroy.hpp"
#include "scene/GoToScene.hpp"
#include "scene/LoadScene.hpp"
#include "scene/MathExtension.hpp"
#include "scene/OpenURL.hpp"
#include "scene/PersistentImages.hpp"
#include "scene/RandomEvents.hpp"
#include "scene/ScrollbarIncrementer.hpp"
#include "scene/UIPositionSwitcher.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// Reads the object's own switch, and find also returns objects that are switched off, as "/Hint"
// is at times. The result of find is dereferenced at once, so the path must name an object that
// exists; a destroyed one has to be tested through find itself, as the "/Victim" check does.
bool active(GameWorld& g, const char* path) {
    return g.world->find(path)->activeSelf();
}

} // namespace

// The two components work in opposite senses: one shows its object and hides it after 1 second,
// the other hides its object and shows it again after 0.5 seconds. Frames of a quarter second put
// each check clearly before or after a limit.
TEST(TimedSwitches, ObjectsAreSwitchedBackAfterTheirSecondsOfGameTime) {
    GameWorld g;
    // Hint starts off and Badge starts on, the reverse of what the components set, so the first
    // two checks pass only if the components have acted. Both objects are built before the
    // components that name them by path.
    g.build(R"({"name": "Hint", "active": false})");
    g.build(R"({"name": "Badge"})");
    g.build(
        R"({"name": "Show", "components": [{"type": "DeActivateAfterXSeconds", "deactivateThis": "/Hint", "afterXSeconds": 1}]})");
    g.build(
        R"({"name": "Blink", "components": [{"type": "ReActivateAfterXSeconds", "reactivateThis": "/Badge", "afterXSeconds": 0.5}]})");
    EXPECT_TRUE(active(g, "/Hint")) << "shown when it wakes";
    EXPECT_FALSE(active(g, "/Badge")) << "hidden when it becomes active";
    // 0.75 seconds have passed after these frames: beyond the badge's 0.5, short of the hint's 1.
    g.frames(3, 0.25f);
    EXPECT_TRUE(active(g, "/Badge"));
    EXPECT_TRUE(active(g, "/Hint"));
    // The total is now 1.25 seconds, past the hint's limit.
    g.frames(2, 0.25f);
    EXPECT_FALSE(active(g, "/Hint"));
    // Each activation hides the badge again; a paused game does not count.
    g.world->find("/Blink")->setActive(false);
    // Turning the component's own object off and on counts as a new activation. The badge, shown
    // until now, is hidden at once, with no frame in between.
    g.world->find("/Blink")->setActive(true);
    EXPECT_FALSE(active(g, "/Badge"));
    g.world->time().setTimeScale(0);
    // Ten frames of 0.25 would be 2.5 seconds, five times the wait, but with a time scale of 0
    // they add nothing to game time.
    g.frames(10, 0.25f);
    EXPECT_FALSE(active(g, "/Badge"));
    g.world->time().setTimeScale(1);
    // At normal scale 0.75 seconds complete the wait of 0.5, so the pause held the switch back
    // without cancelling it.
    g.frames(3, 0.25f);
    EXPECT_TRUE(active(g, "/Badge"));
}

TEST(SceneChanges, LoadSceneWaitsItsTimeGoToSceneLoadsAtTheEndOfTheFrame) {
    GameWorld g;
    // A known scene is made current first, so that the check after one frame can tell "not loaded
    // yet" from "no scene at all". Nothing below means anything if this load fails, hence the
    // ASSERT.
    ASSERT_TRUE(g.world->loadScene("Reign"));
    auto* later =
        g.build(
             R"({"name": "Later", "components": [{"type": "LoadScene", "LevelToLoad": "FallenCamp", "timeToLoad": 0.5}]})")
            ->getComponent<LoadScene>();
    later->levelload();
    // After 0.25 of the 0.5 seconds the old scene must still be current; the two frames that
    // follow bring the total to 0.75 and the load happens.
    g.frames(1, 0.25f);
    EXPECT_EQ(g.world->activeSceneName(), "Reign");
    g.frames(2, 0.25f);
    EXPECT_EQ(g.world->activeSceneName(), "FallenCamp");
    // Built only once the timed load is done, so the pending load checked below can come from this
    // component alone.
    auto* now =
        g.build(
             R"({"name": "Now", "components": [{"type": "GoToScene", "sceneName": "GameOverScreen"}]})")
            ->getComponent<GoToScene>();
    // The call leaves a pending request and the next frame carries it out. No waiting time is
    // involved, so a single frame of any length is enough.
    now->LoadScene();
    EXPECT_TRUE(g.world->sceneLoadPending());
    g.frames(1);
    EXPECT_EQ(g.world->activeSceneName(), "GameOverScreen");
}

TEST(firstStartObjectSetter, TheFirstRunSwitchesAndStoresTheFlagLaterRunsChangeNothing) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    // Ownership of the store moves away below; this raw pointer is kept only to compare identity,
    // to prove that both runs used the same store.
    platform::PreferenceStore* shared = store.get();
    // "/Missing" names no object and stands between two real ones: an entry that cannot be found
    // must be passed over without stopping the entries after it.
    const char* scene = R"({"name": "Setter", "components": [{"type": "firstStartObjectSetter",
        "objectsToDeactivate": ["/Table", "/Missing", "/Menu"], "objectToActivate": "/Hint"}]})";
    // The store is held as its base type here, because it is moved into a GameWorld and taken back
    // from it on every pass of the loop.
    std::unique_ptr<platform::PreferenceStore> carried = std::move(store);
    for (int run : {1, 2}) {
        // Each run is a fresh world over the same preferences, like a second start of the
        // application. The move empties carried until the end of the pass fills it again.
        GameWorld g(HOLDOUT_TEST_FIXTURES "/game", std::move(carried));
        g.build(R"({"name": "Table"})");
        g.build(R"({"name": "Menu"})");
        g.build(R"({"name": "Hint", "active": false})");
        g.build(scene);
        g.frames(1);
        // In run 1 the table and the menu go off and the hint comes on. In run 2 the stored flag
        // stops the switch, so all three stay as they were built: on, on and off.
        EXPECT_EQ(active(g, "/Table"), run == 2) << run;
        EXPECT_EQ(active(g, "/Menu"), run == 2) << run;
        EXPECT_EQ(active(g, "/Hint"), run == 1) << run;
        EXPECT_EQ(g.prefs().getInt("firstStartUp"), 1);
        // The world is shut down before its store is taken, so whatever it writes while closing
        // still has a store to go to.
        g.world->shutdown();
        carried = g.world->releasePrefs();
        // Without the same store coming back, the second run would start with no flag and repeat
        // the first, so the test stops here if that happens.
        ASSERT_EQ(carried.get(), shared);
    }
}

TEST(RandomEvents, EachListCanBeDrawnAndOnlyOneRunsPerCall) {
    GameWorld g;
    auto* random =
        g.build(
             R"({"name": "Dice", "components": [{"type": "Probe", "label": "d"}, {"type": "RandomEvents",
        "randomEvents": [[{"call": "/Dice#Probe.record", "arg": "0"}], [{"call": "/Dice#Probe.record", "arg": "1"}],
                         [{"call": "/Dice#Probe.record", "arg": "2"}]]}]})")
            ->getComponent<RandomEvents>();
    // The journal is shared by all probes and outlives a world, so entries from earlier tests must
    // go before sizes are compared.
    Probe::journal().clear();
    std::set<std::string> seen;
    // With three equally likely lists, the chance that 200 draws leave one out is about 2 in
    // 10^35, so the set check below does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        random->executeRandomEvent();
        // The journal must grow by exactly one entry per call: none would mean an empty draw, two
        // that more than one list ran.
        ASSERT_EQ(Probe::journal().size(), static_cast<std::size_t>(i + 1));
        seen.insert(Probe::journal().back());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"d:0", "d:1", "d:2"}));
    // With no lists left a call must simply return, and the journal stays at the 200 entries of
    // the loop.
    random->randomEvents.clear();
    random->executeRandomEvent();
    EXPECT_EQ(Probe::journal().size(), 200u);
}

TEST(RandomEvents, DrawsRepeatWithTheWorldsSeedAndLeaveTheWorldsSourceAlone) {
    // Each call builds its own world, so nothing but the seed and the number of draws can differ
    // between results. The journal is copied into the pair because the next call clears it.
    auto drawn = [](std::uint64_t seed, int calls) {
        GameWorld g;
        // The seed is set before the component is built, so it is in place whenever the component
        // takes its own source from the world.
        g.world->random().setSeed(seed);
        auto* random = g.build(R"({"name": "Dice", "components": [{"type": "Probe", "label": "d"},
                {"type": "RandomEvents", "randomEvents": [[{"call": "/Dice#Probe.record", "arg": "0"}],
                 [{"call": "/Dice#Probe.record", "arg": "1"}], [{"call": "/Dice#Probe.record", "arg": "2"}],
                 [{"call": "/Dice#Probe.record", "arg": "3"}]]}]})")
                           ->getComponent<RandomEvents>();
        Probe::journal().clear();
        for (int i = 0; i < calls; ++i)
            random->executeRandomEvent();
        // What the World deals next, after the component's draws.
        return std::make_pair(Probe::journal(), g.world->random().nextU32());
    };
    // Two runs with equal seeds check repetition. The third makes no draws and gives the world's
    // next number as a baseline: if drawing consumed the world's source, the number after 20 draws
    // would differ from it.
    const auto [first, worldAfter] = drawn(7, 20);
    const auto [again, worldAgain] = drawn(7, 20);
    const auto [none, worldUntouched] = drawn(7, 0);
    EXPECT_EQ(first, again) << "the same seed draws the same lists";
    EXPECT_EQ(worldAfter, worldUntouched) << "the World's source is not drawn from";
    // The seeds are fixed, so this comparison gives the same result every time; it is not a matter
    // of chance from run to run.
    EXPECT_NE(first, drawn(8, 20).first) << "another seed, another sequence";
}

TEST(AnimatorParameters, BoolAndIntParametersAreSetByName) {
    GameWorld g;
    // AnimationBool is given its parameter name, while AnimationInt is left without one and falls
    // back to "int", the name read back below.
    auto* o = g.build(R"({"name": "Door", "components": [{"type": "Animator"},
        {"type": "AnimationBool", "targetAnimation": "/Door#Animator", "BoolName": "open"},
        {"type": "AnimationInt", "targetAnimation": "/Door#Animator"}]})");
    o->getComponent<AnimationBool>()->setBool(true);
    o->getComponent<AnimationInt>()->setInt(3);
    auto* animator = o->getComponent<platform::Animator>();
    EXPECT_TRUE(animator->getBool("open"));
    EXPECT_EQ(animator->getInteger("int"), 3);
    // Setting false must clear the parameter, so the component passes its argument on and does not
    // merely raise the bool.
    o->getComponent<AnimationBool>()->setBool(false);
    EXPECT_FALSE(animator->getBool("open"));
    auto* loose = g.build(R"({"name": "Loose", "components": [{"type": "AnimationBool"}]})")
                      ->getComponent<AnimationBool>();
    loose->setBool(true); // no animator: nothing
}

TEST(UIPositionSwitcher, TheFirstPositionOnWakeAndOnlyListedIdsMove) {
    GameWorld g;
    auto* o = g.build(
        R"({"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [5, 5]},
        {"type": "UIPositionSwitcher", "rects": [[10, 20], [30, 40]]}]})");
    auto* rt = o->getComponent<platform::RectTransform>();
    // The position [5, 5] from the scene has been replaced by the first entry of rects, without
    // any call or frame.
    EXPECT_EQ(rt->anchoredPosition, (platform::Vector2{10, 20}));
    auto* switcher = o->getComponent<UIPositionSwitcher>();
    // Only 1 is a valid index of the two entries. It comes first, so that 2 and -1 must leave (30,
    // 40) in place; had they gone first, ignoring them would look the same as never moving.
    for (int id : {1, 2, -1})
        switcher->SetRectId(id);
    EXPECT_EQ(rt->anchoredPosition, (platform::Vector2{30, 40}));
}

TEST(ButtonPressed, FollowsThePointerHeldOnItsImage) {
    GameWorld g;
    // The screen has the size of the canvas's reference resolution, so one canvas unit is one
    // pixel. Anchors and pivot are at the lower left, so the image covers 100 to 200 on both axes.
    g.world->input().setScreenSize(540, 960);
    g.build(
        R"({"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [540, 960]}, {"type": "RectTransform"}],
        "children": [{"name": "Hold", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "ButtonPressed"},
        {"type": "Animator"}]}]})");
    auto* held = g.world->find("/Canvas/Hold")->getComponent<ButtonPressed>();
    auto* look = g.world->find("/Canvas/Hold")->getComponent<platform::Animator>();
    g.frames(1);
    // (150, 150) is the middle of the image. The press is only queued as input here; the frame
    // after it delivers it to the component.
    g.world->input().pointerPress({150, 150});
    g.frames(1);
    EXPECT_TRUE(held->ispressed);
    EXPECT_TRUE(look->getBool("ispressed")) << "the animator's bool follows, for a pressed look";
    // (400, 800) lies far outside the image, yet the flag stays up: it follows the press that
    // began on the image, not the pointer's present place.
    g.world->input().pointerMove({400, 800});
    g.frames(1);
    EXPECT_TRUE(held->ispressed);
    // The release happens outside the image and must still reach the component, or the flag would
    // stay set for good.
    g.world->input().pointerRelease({400, 800});
    g.frames(1);
    EXPECT_FALSE(held->ispressed);
    EXPECT_FALSE(look->getBool("ispressed"));
}

TEST(TaggedContacts, OnlyTheTaggedObjectRunsTheListWhileEnabled) {
    struct Case {
        const char* tag;
        bool trigger;
        bool enabled;
        std::vector<std::string> heard;
    };
    // The tag must match exactly, so "player" in lower case is refused like "Zombie". The fourth
    // case has the right tag with the components disabled, and the last turns the wall into a
    // trigger.
    for (const Case& c :
         {Case{"Player", false, true, {"p:contact"}}, Case{"Zombie", false, true, {}},
          Case{"player", false, true, {}}, Case{"Player", false, false, {}},
          Case{"Player", true, true, {"p:enter"}}}) {
        GameWorld g;
        // The wall carries both components in every case, so the solid wall also shows that the
        // enter list stays quiet, and the trigger that the contact list does.
        g.build(
            R"({"name": "Wall", "components": [{"type": "Probe", "label": "p"}, {"type": "BoxCollider2D", "isTrigger": )" +
            std::string(c.trigger ? "true" : "false") + R"(},
            {"type": "OnContactTag", "isEnabled": )" +
            (c.enabled ? "true" : "false") +
            R"(, "debug": true, "onContact": [{"call": "/Wall#Probe.record", "arg": "contact"}]},
            {"type": "OnEnterTag", "isEnabled": )" +
            (c.enabled ? "true" : "false") +
            R"(, "onEnter": [{"call": "/Wall#Probe.record", "arg": "enter"}]}]})");
        g.build(R"({"name": "Walker", "tag": ")" + std::string(c.tag) +
                R"(", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider2D"}]})");
        Probe::journal().clear();
        // The objects keep touching for several frames, but a single entry is expected: the lists
        // run when the touch begins, not on each frame of it.
        g.frames(3);
        std::vector<std::string> heard;
        // The journal may hold other entries of the probe, so just the two labels used by the
        // lists are kept for the comparison.
        for (const auto& e : Probe::journal())
            if (e == "p:contact" || e == "p:enter") heard.push_back(e);
        EXPECT_EQ(heard, c.heard) << c.tag << c.trigger << c.enabled;
        // The log line does not depend on the tag or on isEnabled: the refused and disabled solid
        // cases log one contact as well. A trigger makes no contact and logs none.
        EXPECT_EQ(g.log().countOf("Debug"), c.trigger ? 0u : 1u)
            << "every contact is logged with debug";
    }
}

TEST(PlatformBridges, DebugLogStoreEraseDestroyAndTheWebOpener) {
    GameWorld g;
    g.build(R"({"name": "Victim"})");
    auto* o = g.build(
        R"({"name": "Tools", "components": [{"type": "DebugEvent"}, {"type": "DeletePreferences"},
        {"type": "Destroy", "go": "/Victim"}, {"type": "OpenURL", "and_url": "https://example.org/holdout"}]})");
    o->getComponent<DebugEvent>()->debug("reached the gate");
    EXPECT_TRUE(g.log().contains("reached the gate"));
    // The entry goes into the dictionary first, since the placeholder {dict=camp} is looked up
    // when the message is logged.
    GameDictionary::SetEntry("camp", "Ashford");
    o->getComponent<DebugEvent>()->debug("state: camp {dict=camp}");
    EXPECT_TRUE(g.log().contains("state: camp Ashford")) << "placeholders are filled";
    o->getComponent<DebugEvent>()->debugBreak(); // no debugger: nothing

    g.prefs().setInt("plain", 1);
    SecurePlayerPrefs::SetInt("secure", 2);
    // One call has to clear both a plain key and one written through SecurePlayerPrefs; the latter
    // then reads as 0, the value for an absent key.
    o->getComponent<DeletePreferences>()->DeleteAll();
    EXPECT_FALSE(g.prefs().hasKey("plain"));
    EXPECT_EQ(SecurePlayerPrefs::GetInt("secure"), 0);
    EXPECT_TRUE(g.world->restartRequested() && g.world->restartErasesStore())
        << "the scene still holds what it would save again: the application starts over an empty store";

    // The object is gone after the next frame, so the frame must run before find is expected to
    // return null.
    o->getComponent<Destroy>()->DestroyObject();
    g.frames(1);
    EXPECT_EQ(g.world->find("/Victim"), nullptr);
    o->getComponent<Destroy>()->DestroyObject(); // gone already: skipped

    std::vector<std::vector<std::string>> launched;
    // The replacement launcher records the command line and reports success, so the test starts no
    // browser. It captures launched by reference, so the list must outlive the calls.
    g.world->state<platform::UrlOpener>().setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    auto* url = o->getComponent<OpenURL>();
    url->loadurl();
    url->and_url = "URL"; // the default is no address: refused
    url->loadurl();
    // Two calls and one recorded launch: the second address was turned down before the launcher
    // was reached.
    EXPECT_EQ(launched,
              (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/holdout"}}));
}

TEST(MathExtension, OneStepTowardTheTargetSnappingWithinAStep) {
    struct Case {
        float actual, target, step, expected;
    };
    // From 10 toward 0 by 3 gives 7. From 9 to 10 the distance of 1 is within the step, so the
    // result is 10 and not 12. At 13 the distance equals the step and lands on 10; at 13.5 it is
    // 3.5, so one step leaves 10.5. A step of 0 at the target stays put.
    for (Case c : {Case{10, 0, 3, 7}, Case{0, 10, 3, 3}, Case{9, 10, 3, 10}, Case{13, 10, 3, 10},
                   Case{13.5f, 10, 3, 10.5f}, Case{5, 5, 0, 5}, Case{-4, 4, 2, -2}})
        EXPECT_FLOAT_EQ(MathExtension::linearInterpolate(c.actual, c.target, c.step), c.expected)
            << c.actual << " -> " << c.target << " by " << c.step;
}

TEST(PersistentImages, AStoredIndexOutsideTheListIsLimitedShownAndStored) {
    GameWorld g;
    // Stored before the component exists, because it reads its saved index when it starts. With
    // three sprites the valid range is 0 to 2, so 5 is cut to 2.
    SecurePlayerPrefs::SetInt("banner", 5);
    auto* o =
        g.build(R"({"name": "Banner", "components": [{"type": "Image"}, {"type": "PersistentImages",
        "saveKey": "banner", "sprites": ["a.png", "b.png", "c.png"]}]})");
    g.frames(1);
    auto* images = o->getComponent<PersistentImages>();
    auto* image = o->getComponent<platform::Image>();
    EXPECT_TRUE(g.log().contains(
        "Dovel warning (PersistentImages): There is no element 5 in the sprite list at "
        "'Banner'. Possible values range from 0 to 2. Index is limited to allowed values."));
    EXPECT_EQ(images->spriteIndex, 2);
    EXPECT_EQ(image->sprite.path, "c.png");
    // The corrected index is written back, so the next start finds a valid value and has nothing
    // to warn about.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("banner"), 2);

    struct Case {
        int index, kept;
        const char* shown;
        bool warned;
    };
    // An index in range is taken silently, and -3 is raised to 0 with a warning. The 0 that
    // follows shows the same picture without one, so the warning depends on the request and not on
    // the result.
    for (Case c :
         {Case{1, 1, "b.png", false}, Case{-3, 0, "a.png", true}, Case{0, 0, "a.png", false}}) {
        // Emptied each time so that the count below covers this one call.
        g.log().clear();
        images->SetSpriteIndex(c.index);
        EXPECT_EQ(images->spriteIndex, c.kept) << c.index;
        EXPECT_EQ(image->sprite.path, c.shown) << c.index;
        EXPECT_EQ(SecurePlayerPrefs::GetInt("banner"), c.kept) << c.index;
        EXPECT_EQ(g.log().count(platform::LogLevel::warning), c.warned ? 1u : 0u) << c.index;
    }
    // The designer's switch steps once, wrapping past the last, and stores nothing.
    images->SetSpriteIndex(2);
    images->testNextImage = true;
    // Two frames run but the index moves one step, from 2 round to 0, because the component lowers
    // the flag itself after acting on it.
    g.frames(2);
    EXPECT_EQ(images->spriteIndex, 0);
    EXPECT_EQ(image->sprite.path, "a.png");
    EXPECT_FALSE(images->testNextImage);
    // The store still holds the 2 set by SetSpriteIndex, which makes the later change to 0 visible
    // as the work of destruction.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("banner"), 2);
    o->destroy();
    g.frames(1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("banner"), 0) << "stored when destroyed";
}

TEST(PersistentImages, AnEmptyListWarnsAndShowsNothing) {
    GameWorld g;
    auto* o = g.build(
        R"({"name": "Bare", "components": [{"type": "Image", "sprite": "kept.png"}, {"type": "PersistentImages"}]})");
    g.frames(1);
    EXPECT_TRUE(g.log().contains("Dovel warning (PersistentImages): The list of sprites at 'Bare' "
                                 "has no elements to select from."));
    EXPECT_EQ(o->getComponent<PersistentImages>()->spriteIndex, 0);
    // The image keeps the sprite it was built with: an empty list gives no index to limit, so the
    // picture is left untouched.
    EXPECT_EQ(o->getComponent<platform::Image>()->sprite.path, "kept.png");
}

TEST(ScrollbarIncrementer, StepsStayWithinTheTrackAndTheButtonsFollowWhatThereIsToScroll) {
    GameWorld g;
    g.build(R"({"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar"}]})");
    g.build(R"({"name": "Down", "components": [{"type": "Button"}]})");
    auto* up = g.build(
        R"({"name": "Up", "components": [{"type": "Button"}, {"type": "ScrollbarIncrementer",
        "Target": "/Bar#Scrollbar", "TheOtherButton": "/Down#Button", "Step": 0.1}]})");
    auto* stepper = up->getComponent<ScrollbarIncrementer>();
    auto* bar = g.world->find("/Bar")->getComponent<platform::Scrollbar>();
    g.frames(1);
    struct Case {
        float from;
        bool increment;
        float to;
    };
    // 0.95 plus 0.1 would be 1.05 and stops at 1; 0.05 minus 0.1 would be -0.05 and stops at 0.
    // The other two rows take the full step of 0.1.
    for (Case c : {Case{0.95f, true, 1}, Case{0.5f, true, 0.6f}, Case{0.05f, false, 0},
                   Case{1, false, 0.9f}}) {
        bar->setValue(c.from);
        if (c.increment)
            stepper->Increment();
        else
            stepper->Decrement();
        EXPECT_NEAR(bar->value(), c.to, 1e-6) << c.from;
    }
    auto* down = g.world->find("/Down")->getComponent<platform::Button>();
    // A handle of size 1 fills the track, so there is nothing to scroll and both buttons go off.
    // The frame is needed because the component updates them as frames run, not when the size is
    // set.
    bar->setSize(1);
    g.frames(1);
    EXPECT_FALSE(up->getComponent<platform::Button>()->interactable);
    EXPECT_FALSE(down->interactable);
    bar->setSize(0.5f);
    g.frames(1);
    EXPECT_TRUE(up->getComponent<platform::Button>()->interactable);
    EXPECT_TRUE(down->interactable);

    // With a reference taken away the stepper counts as not set up: Increment logs the message and
    // leaves the value at 0.5 instead of moving it to 0.6.
    stepper->TheOtherButton.reset();
    bar->setValue(0.5f);
    stepper->Increment();
    EXPECT_TRUE(g.log().contains("Setup ScrollbarIncrementer first!"));
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}
