// The value-bound scene components: threshold rows (last fitting row in array order), the
// refresh schedules (one frame after start-up, then once a second or every frame), the change
// tests of the event, the timer's period and its pause outside active play, the enable limit,
// the missing-value error and the game-log rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "records/GameLogger.hpp"
#include "rules/ValueDependentGameLogs.hpp"
#include "rules/valueDependentConditionalImages.hpp"
#include "rules/valueDependentEnable.hpp"
#include "rules/valueDependentEvent.hpp"
#include "rules/valueDependentImages.hpp"
#include "rules/valueDependentObjects.hpp"
#include "rules/valueDependentTexts.hpp"
#include "rules/valueDependentTimer.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using V = valueDefinitions::values;

namespace {

// Each instance is a fresh world with a manager and one "soldiers" value. Its random bounds are
// both 10, so the value starts at exactly 10. The limits run from -100 to 100 without rounding.
// The constructor leaves the world one frame old with an empty journal, so a test counts its
// frames from the moment it builds its own component.
struct ValueScene {
    ValueScene() {
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
             "limits": {"min": -100, "max": 100, "roundToWholeNumbers": false, "randomMin": 10, "randomMax": 10}}]}]})");
        g.build(
            R"({"name": "Target", "components": [{"type": "Image"}, {"type": "Text"}, {"type": "Probe", "label": "p"}]})");
        g.frames(1); // the value registers before its first frame
        // Entries recorded during start-up would otherwise add to what count() finds.
        Probe::journal().clear();
    }
    // Writes the field directly, so neither the limiter nor the value's events run. A bound
    // component can notice the change only by looking at the value itself. The type must be
    // registered, because the lookup gives null for a missing one and the result is dereferenced
    // here.
    void set(float v) { valueManager::instance()->getFirstFittingValue(V::soldiers)->value = v; }
    platform::Image* image() { return g.world->find("/Target")->getComponent<platform::Image>(); }
    platform::Text* text() { return g.world->find("/Target")->getComponent<platform::Text>(); }
    // Wraps one component's JSON in a new object and hands back that component. The component
    // starts up in the next frame the test runs, so settings made before that frame are in place
    // at its first look.
    template <class T> T* build(const std::string& component) {
        return g.build(R"({"name": "Bound", "components": [)" + component + "]}")
            ->getComponent<T>();
    }
    // Matches whole entries, written as the probe's label, a colon and the argument. The scene's
    // probe is labelled "p", so a call with "true" is found as "p:true".
    int count(const std::string& entry) {
        return static_cast<int>(
            std::count(Probe::journal().begin(), Probe::journal().end(), entry));
    }
    int errors(const std::string& text) { return static_cast<int>(g.log().countOf(text)); }
    GameWorld g;
};

// A bare field without enclosing braces, to be spliced into a component's JSON. Its rows ascend,
// so for these the last fitting row is also the highest fitting one.
const char* icons =
    R"("valueDependingIcons": [{"minValue": 0, "icon": "a.png"}, {"minValue": 10, "icon": "b.png"},
    {"minValue": 30, "icon": "c.png"}])";

} // namespace

TEST(valueDependentImages, TheLastRowAtOrBelowTheValueAppliesOnceTheValueChanges) {
    struct Case {
        float value;
        const char* icon;
    };
    // 10 meets the bound of the second row exactly and gives b.png, while 9.99 still fits only the
    // row from 0. 30 fits all three rows and takes the last. -1 fits none, so the sprite set
    // beforehand has to survive.
    for (Case c :
         {Case{10, "b.png"}, Case{9.99f, "a.png"}, Case{30, "c.png"}, Case{-1, "unset.png"}}) {
        ValueScene s;
        // A sprite that no row names tells "nothing written yet" apart from "a row was applied".
        s.image()->setSprite({"unset.png"});
        s.set(c.value);
        s.build<valueDependentImages>(
            R"({"type": "valueDependentImages", "targetImage": "/Target#Image",
            "modifier": "soldiers", )" +
            std::string(icons) + "}");
        s.g.frames(1);
        EXPECT_EQ(s.image()->sprite.path, "unset.png") << "the first look waits one frame";
        s.g.frames(1);
        EXPECT_EQ(s.image()->sprite.path, c.icon) << c.value;
    }
    // Unsorted rows: the last fitting one in array order wins, not the highest.
    ValueScene s;
    // 40 fits both the row from 30 and the row from 0. The row from 0 stands later in the array
    // and wins, so rows have to be listed in ascending order to act as thresholds.
    s.set(40);
    s.build<valueDependentImages>(
        R"({"type": "valueDependentImages", "targetImage": "/Target#Image",
        "modifier": "soldiers", "valueDependingIcons": [{"minValue": 30, "icon": "high.png"}, {"minValue": 0, "icon": "low.png"}]})");
    s.g.frames(2);
    EXPECT_EQ(s.image()->sprite.path, "low.png");
}

// Quarter-second frames make the schedule countable. The first look falls in frame 2 after
// building and the next ones a second apart, in frames 6, 10 and 14. The value 35 is set after
// frame 10, so frame 13 still shows the old sprite and frame 15 the new one.
TEST(valueDependentImages, TheImageIsLeftAloneWhileTheValueStaysAndFollowsAChangeWithinASecond) {
    ValueScene s;
    auto* bound = s.build<valueDependentImages>(
        R"({"type": "valueDependentImages", "targetImage": "/Target#Image",
        "modifier": "soldiers", )" +
        std::string(icons) + "}");
    s.g.frames(2, 0.25f);
    ASSERT_EQ(s.image()->sprite.path, "b.png");
    // Replaces the sprite behind the component's back. The value is still 10, so the looks during
    // the next two seconds must not write b.png again.
    s.image()->setSprite({"designer.png"});
    s.g.frames(8, 0.25f);
    EXPECT_EQ(s.image()->sprite.path, "designer.png") << "same value: not touched again";
    s.set(35);
    s.g.frames(3, 0.25f);
    EXPECT_EQ(s.image()->sprite.path, "designer.png") << "the next look is a second after the last";
    s.g.frames(2, 0.25f);
    EXPECT_EQ(s.image()->sprite.path, "c.png");
    // The change test compares against this remembered value, so it has to follow each value that
    // was applied.
    EXPECT_FLOAT_EQ(bound->oldValueForIcon, 35);
}

// Unlike the images, a text is overwritten when no row fits: -5 lies below both rows and turns
// "before" into an empty string. 50 meets the second bound exactly, and its placeholder is filled
// with the current value, giving "many: 50".
TEST(valueDependentTexts, RowTextsGoThroughThePlaceholdersAndNoRowGivesTheEmptyText) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{-5, ""}, Case{0, "few"}, Case{50, "many: 50"}}) {
        ValueScene s;
        s.text()->setText("before");
        s.set(c.value);
        s.build<valueDependentTexts>(
            R"({"type": "valueDependentTexts", "textTarget": {"textField": "/Target#Text"},
            "modifier": "soldiers", "valueDependingTexts": [{"minValue": 0, "text": "few"}, {"minValue": 50, "text": "many: {value=soldiers}"}]})");
        s.g.frames(2);
        EXPECT_EQ(s.text()->text, c.text) << c.value;
    }
}

TEST(valueDependentObjects, TheObjectOfTheRoundedDownValuePlusOffsetIsShown) {
    struct Case {
        float value;
        int offset;
        std::vector<bool> shown;
    };
    // An object is shown when its index plus the offset equals the rounded-down value. 2.7 becomes
    // 2, and with offset 1 that is index 1, object B. With value 0 and offset 1 no index fits, so
    // all three are hidden.
    for (const Case& c : {Case{2.7f, 1, {false, true, false}}, Case{0, 1, {false, false, false}},
                          Case{1, 1, {true, false, false}}, Case{0, 0, {true, false, false}},
                          // Rounded down to -1, the start value of oldValueForObject: no change
                          // seen, the objects stay as the scene has them.
                          Case{-0.5f, 0, {true, false, true}}}) {
        ValueScene s;
        s.set(c.value);
        // B starts hidden and the others shown, so cases have to switch objects on as well as off.
        // The untouched pattern also has two objects shown, which no applied value can produce
        // here.
        s.g.build(
            R"({"name": "Camp", "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C"}]})");
        s.build<valueDependentObjects>(
            R"({"type": "valueDependentObjects", "modifier": "soldiers", "offset": )" +
            std::to_string(c.offset) +
            R"(, "valueDependingObject": ["/Camp/A", "/Camp/B", "/Camp/C"]})");
        s.g.frames(1); // start-up: the first look runs at once
        std::vector<bool> shown;
        for (const char* n : {"/Camp/A", "/Camp/B", "/Camp/C"})
            shown.push_back(s.g.world->find(n)->activeSelf());
        EXPECT_EQ(shown, c.shown) << c.value;
    }
}

// 20 lies within 15 to 100, so the true set is used, and its row from 18 is the last that fits. 5
// fails the condition. The true set's row from 0 would fit 5 as well, so f0.png proves that the
// set was switched and not just the row.
TEST(valueDependentConditionalImages, ConditionsChooseTheSetAndTheValueTheRow) {
    ValueScene s;
    s.set(20);
    auto* bound =
        s.build<valueDependentConditionalImages>(R"({"type": "valueDependentConditionalImages",
        "conditionsToTest": [{"value": "soldiers", "valueMin": 15, "valueMax": 100}], "targetImage": "/Target#Image",
        "modifier": "soldiers", "TrueSpriteSet": [{"minValue": 0, "icon": "t0.png"}, {"minValue": 18, "icon": "t18.png"}],
        "FalseSpriteSet": [{"minValue": 0, "icon": "f0.png"}]})");
    s.g.frames(1);
    EXPECT_TRUE(s.image()->sprite.empty());
    s.g.frames(1);
    EXPECT_EQ(s.image()->sprite.path, "t18.png");
    s.set(5);
    s.g.frames(1);
    EXPECT_EQ(s.image()->sprite.path, "f0.png") << "automatic: tested in every frame";
    // The JSON names no actualizationType, so this checks the default.
    EXPECT_EQ(bound->actualizationType,
              valueDependentConditionalImages::E_EventExecutionType::automatic);
    // Manual: only on request.
    ValueScene m;
    // 16 meets the condition from the start, so an empty sprite after three frames can only mean
    // that no check has run.
    m.set(16);
    auto* manual =
        m.build<valueDependentConditionalImages>(R"({"type": "valueDependentConditionalImages",
        "actualizationType": "manual", "conditionsToTest": [{"value": "soldiers", "valueMin": 15, "valueMax": 100}],
        "targetImage": "/Target#Image", "modifier": "soldiers", "TrueSpriteSet": [{"minValue": 0, "icon": "t0.png"}]})");
    m.g.frames(3);
    EXPECT_TRUE(m.image()->sprite.empty());
    // The request applies the sprite within the call; no frame has to pass before it shows.
    manual->ExecuteConditionCheck();
    EXPECT_EQ(m.image()->sprite.path, "t0.png");
}

// The scene holds only "soldiers", so "elders" has no script. The rows start at -1000, low enough
// that a missing value treated as 0 would fit and show "x".
TEST(valueDependentImages, AValueWithoutAScriptIsAnErrorAtEveryRefreshAndChangesNothing) {
    const std::string error = "The value 'elders' couldn't be found int the manager.";
    for (
        const char* component :
        {R"({"type": "valueDependentImages", "targetImage": "/Target#Image", "modifier": "elders",
             "valueDependingIcons": [{"minValue": -1000, "icon": "x.png"}]})",
         R"({"type": "valueDependentTexts", "textTarget": {"textField": "/Target#Text"}, "modifier": "elders",
             "valueDependingTexts": [{"minValue": -1000, "text": "x"}]})",
         R"({"type": "valueDependentConditionalImages", "targetImage": "/Target#Image", "modifier": "elders",
             "TrueSpriteSet": [{"minValue": -1000, "icon": "x.png"}]})"}) {
        ValueScene s;
        s.text()->setText("kept");
        // The three component types differ and the result isn't needed, so the common base type
        // serves for all of them.
        s.build<platform::Component>(component);
        s.g.frames(2);
        EXPECT_EQ(s.errors(error), 1) << component;
        // 70 frames last longer than a second, so the components that look once a second report
        // again. The conditional images look in every frame and report far more often, hence a
        // lower bound instead of an exact count.
        s.g.frames(70);
        EXPECT_GE(s.errors(error), 2) << component;
        EXPECT_TRUE(s.image()->sprite.empty());
        EXPECT_EQ(s.text()->text, "kept");
    }
}

// Follows one event through both directions. 10 meets the lower bound of 5 and is announced once,
// 0 calls the false list and 50 the true list again. Waiting several frames after each change
// shows that a lasting state isn't announced twice.
TEST(valueDependentEvent, TheCurrentStateOnceAfterStartUpThenOnlyChanges) {
    ValueScene s;
    auto* event = s.build<valueDependentEvent>(R"({"type": "valueDependentEvent",
        "conditionsToTest": [{"value": "soldiers", "valueMin": 5, "valueMax": 100}],
        "OnConditionsTrue": [{"call": "/Target#Probe.record", "arg": "true"}],
        "OnConditionsFalse": [{"call": "/Target#Probe.record", "arg": "false"}]})");
    s.g.frames(1);
    EXPECT_EQ(s.count("p:true"), 0);
    s.g.frames(1);
    EXPECT_EQ(s.count("p:true"), 1) << "forced once one frame after start-up";
    s.g.frames(10);
    EXPECT_EQ(s.count("p:true"), 1);
    s.set(0);
    s.g.frames(3);
    EXPECT_EQ(s.count("p:false"), 1);
    s.set(50);
    s.g.frames(3);
    EXPECT_EQ(s.count("p:true"), 2);
    // The state is still true here, so the change test alone would stay silent.
    event->ExecuteConditionCheck();
    EXPECT_EQ(s.count("p:true"), 3) << "a requested check forces the list";
    // A false start-up state is announced too (lastResult starts false).
    ValueScene f;
    f.set(0);
    // Only the false list is bound, and the count must be exactly one after five frames: the
    // forced first call happens, and the frames after it see no change.
    f.build<valueDependentEvent>(R"({"type": "valueDependentEvent",
        "conditionsToTest": [{"value": "soldiers", "valueMin": 5, "valueMax": 100}],
        "OnConditionsFalse": [{"call": "/Target#Probe.record", "arg": "false"}]})");
    f.g.frames(5);
    EXPECT_EQ(f.count("p:false"), 1);
}

// With frames of one second and a period of 5, the calls fall in frames 2, 7, 12 and 17 after
// building. That gives one tick up to frame 6, two at frame 7 and four after the last ten frames.
// No conditions are listed, and the true list is the one called.
TEST(valueDependentTimer, APeriodFromAValueAndTheWaitWhileTheGameIsNotActive) {
    ValueScene s;
    s.set(5);
    s.build<valueDependentTimer>(R"({"type": "valueDependentTimer", "deltaTimeCycleFromValue": true,
        "timeCycleValue": "soldiers", "OnConditionsTrue": [{"call": "/Target#Probe.record", "arg": "tick"}]})");
    s.g.frames(1, 1.0f);
    EXPECT_EQ(s.count("p:tick"), 0);
    s.g.frames(1, 1.0f);
    EXPECT_EQ(s.count("p:tick"), 1) << "first call one frame after start-up";
    s.g.frames(4, 1.0f);
    EXPECT_EQ(s.count("p:tick"), 1);
    s.g.frames(1, 1.0f);
    EXPECT_EQ(s.count("p:tick"), 2) << "then every five seconds";
    s.g.frames(10, 1.0f);
    EXPECT_EQ(s.count("p:tick"), 4);

    // Counting only in active play: without a card stack the game is not active.
    ValueScene idle;
    // 10 lies outside 50 to 100, so a running timer would call the false list. Both lists are
    // bound and their counts added, so a call of either kind would be noticed.
    idle.build<valueDependentTimer>(
        R"({"type": "valueDependentTimer", "onlyCountWhileGameActive": true,
        "conditionsToTest": [{"value": "soldiers", "valueMin": 50, "valueMax": 100}],
        "OnConditionsTrue": [{"call": "/Target#Probe.record", "arg": "tick"}],
        "OnConditionsFalse": [{"call": "/Target#Probe.record", "arg": "tock"}]})");
    idle.g.frames(20);
    EXPECT_EQ(idle.count("p:tick") + idle.count("p:tock"), 0);
}

TEST(valueDependentEnable, ShownAtOrAboveTheLimitHiddenBelow) {
    struct Case {
        float value;
        bool shown;
    };
    // The JSON gives no limit, so these cases pin the default: 0.5 shows the object and 0.49 hides
    // it.
    for (Case c : {Case{0, false}, Case{1, true}, Case{0.5f, true}, Case{0.49f, false}}) {
        ValueScene s;
        s.set(c.value);
        // The object starts in the opposite state to the expected one, so each case passes only if
        // the component really switches it.
        s.g.build(R"({"name": "Flag", "active": )" + std::string(c.shown ? "false" : "true") + "}");
        s.build<valueDependentEnable>(
            R"({"type": "valueDependentEnable", "value": "/Values/soldiers#ValueScript", "go": "/Flag"})");
        s.g.frames(1);
        EXPECT_EQ(s.g.world->find("/Flag")->activeSelf(), c.shown) << c.value;
    }
}

// The value moves through three positions: 10 while the terms are read, 60 where all three rules
// hold, and -10 where none does.
TEST(ValueDependentGameLogs, RulesThatHoldWriteTheirLinesAndTheLogIsLockedAndSavedEitherWay) {
    ValueScene s;
    s.g.build(R"({"name": "Log", "components": [{"type": "GameLogger"}]})");
    auto* logs =
        s.build<ValueDependentGameLogs>(R"({"type": "ValueDependentGameLogs", "logConditions": [
        {"condition": {"value": "soldiers", "valueMin": 50, "valueMax": 100}, "logConditionMet": "the wall is manned"},
        {"condition": {"value": "soldiers", "valueMin": 0, "valueMax": 100}, "subLogTarget": "subLog2", "logConditionMet": "{value=soldiers} guards"},
        {"condition": {"value": "soldiers", "valueMin": 0, "valueMax": 100}, "logConditionMet": "still standing"}]})");
    s.g.frames(1);
    EXPECT_EQ(ValueDependentGameLogs::instance(), logs);
    // The terms come in rule order and don't depend on the conditions: at 10 the first rule, which
    // starts at 50, doesn't hold, yet its line is listed.
    EXPECT_EQ(logs->getTranslatableTerms(),
              (std::vector<std::string>{"the wall is manned", "{value=soldiers} guards",
                                        "still standing"}));
    GameLogger* logger = GameLogger::instance();
    s.set(60);
    logs->executeValueLogging(false);
    // The first and third rule name no target and write to the main log in rule order. The second
    // names "subLog2" and is missing here.
    EXPECT_EQ(logger->logs.gameLogs,
              (std::vector<std::string>{"the wall is manned", "still standing"}));
    // An ASSERT ends the test at this point if there are too few sub logs, since the next check
    // reads index 2.
    ASSERT_GE(logger->splitLogs.subLogs.size(), 3u);
    // The line is kept as written; the log fills its placeholders when it is shown.
    EXPECT_EQ(logger->splitLogs.subLogs[2].gameLogs,
              (std::vector<std::string>{"{value=soldiers} guards"}));

    s.set(-10); // no rule holds
    // Removes anything saved earlier, so the text found below must come from the next call.
    s.g.prefs().deleteKey("gameLog");
    logs->executeValueLogging(true);
    // The two lines from the pass at 60 remain and nothing was added.
    EXPECT_EQ(logger->logs.gameLogs.size(), 2u);
    EXPECT_TRUE(logger->logs.locked);
    EXPECT_NE(s.g.prefs().getStringUtf8("gameLog").find("\"locked\":true"), std::string::npos)
        << "saved although no rule held";
}
