// The rule list: when its entries are tested (each card, each frame, on request), which outcome
// fires an entry (every time, or the rising edge only), the gate of pre-conditions and what it
// leaves remembered, the order within a pass, and a pass asked for from inside a pass. The scene
// holds soldiers and elders (0 to 100) and a deck that shows its fallback card; an entry's
// result adds 1 to followers and its event list records "fired" into the Probe journal.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "rules/conditionalActionList.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using V = valueDefinitions::values;

namespace {

std::string valueObject(const std::string& type, int start) {
    const std::string s = std::to_string(start);
    return R"({"name": ")" + type + R"(", "components": [{"type": "ValueScript", "valueType": ")" +
           type + R"(", "limits": {"min": 0, "max": 100, "randomMin": )" + s +
           R"(, "randomMax": )" + s + "}}]}";
}

// An entry that fires when soldiers are between 0 and 10.
const std::string lowSoldiersEntry =
    R"({"elementCondition": {"conditions": [{"value": "soldiers", "valueMin": 0, "valueMax": 10}]},
        "changes": {"result": {"modifiers": {"valueChanges": [{"modifier": "followers", "valueAdd": 1}]}}},
        "_event": [{"call": "/Probe#Probe.record", "arg": "fired"}]})";

struct Rules {
    Rules(const std::string& fields, int soldiers, const std::string& entries = lowSoldiersEntry)
        : g(HOLDOUT_TEST_FIXTURES "/deck") {
        g.build(R"({"name": "Probe", "components": [{"type": "Probe", "label": "p"}]})");
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)" +
                valueObject("soldiers", soldiers) + ", " + valueObject("followers", 0) + ", " +
                valueObject("elders", 50) + "]}");
        g.build(R"({"name": "Table"})");
        g.build(R"({"name": "Deck", "components": [{"type": "CardStack", "CardParent": "/Table",
            "fallBackCard": "fallback", "allCards": []}]})");
        list = g.build(R"({"name": "Rules", "components": [{"type": "conditionalActionList", )" +
                       fields + R"(, "actionList": [)" + entries + "]}]}");
        if (!list) ADD_FAILURE() << "the list does not build: " << fields;
        Probe::journal().clear();
    }
    conditionalActionList& rules() { return *list->getComponent<conditionalActionList>(); }
    void set(V v, float x) { valueManager::instance()->setValue(v, x); }
    float value(V v) { return valueManager::instance()->getFirstFittingValue(v)->value; }
    int fired() {
        return static_cast<int>(
            std::count(Probe::journal().begin(), Probe::journal().end(), "p:fired"));
    }
    // A card is answered: the deck replaces the shown card, which tells its listeners.
    void nextCard() {
        CardStack::instance()->newCard();
        g.frames(1);
    }

    GameWorld g;
    platform::GameObject* list = nullptr;
};

} // namespace

// Each step sets soldiers, runs frames, and expects the count of firings so far.
TEST(ConditionalActionList, CyclicTimingFiresByItsBehaviour) {
    struct Step {
        float soldiers;
        int frames;
        int firedSoFar;
    };
    struct Case {
        const char* behaviour;
        int startSoldiers;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // The rising edge only: once per drop into the range, never for staying in it.
        {"onStateChange", 50, {{50, 3, 0}, {8, 3, 1}, {9, 2, 1}, {50, 2, 1}, {8, 2, 2}}},
        // Holding at start-up is no edge: it fires only after being false once.
        {"onStateChange", 8, {{8, 4, 0}, {50, 1, 0}, {5, 1, 1}}},
        // Every frame while it holds.
        {"always", 50, {{50, 3, 0}, {10, 3, 3}, {11, 2, 3}, {0, 2, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.behaviour) + " from " + std::to_string(c.startSoldiers));
        Rules r(std::string(R"("testTiming": "cyclic", "executionBehavior": ")") + c.behaviour +
                    "\"",
                c.startSoldiers);
        r.g.frames(2); // started, then outcomes taken a frame later
        ASSERT_EQ(r.fired(), 0);
        for (const Step& step : c.steps) {
            r.set(V::soldiers, step.soldiers);
            r.g.frames(step.frames);
            EXPECT_EQ(r.fired(), step.firedSoFar) << "soldiers " << step.soldiers;
        }
        EXPECT_FLOAT_EQ(r.value(V::followers), static_cast<float>(r.fired())); // result applied
    }
}

TEST(ConditionalActionList, OtherTimingsTestOnlyWhenAsked) {
    {
        SCOPED_TRACE("manual");
        Rules r(R"("testTiming": "manual")", 50);
        r.g.frames(2);
        r.set(V::soldiers, 5);
        r.g.frames(3);
        r.nextCard();
        r.nextCard();
        EXPECT_EQ(r.fired(), 0);
        r.rules().ExecuteCheck();
        EXPECT_EQ(r.fired(), 1);
    }
    {
        SCOPED_TRACE("onCardDestroy");
        Rules r(R"("testTiming": "onCardDestroy")", 5);
        r.g.frames(2);
        r.nextCard(); // the first card: nothing was shown, nothing destroyed
        r.g.frames(3);
        EXPECT_EQ(r.fired(), 0);
        r.nextCard();
        EXPECT_EQ(r.fired(), 1);
        r.nextCard();
        EXPECT_EQ(r.fired(), 2);
        r.list->destroy(); // unsubscribes: later cards reach nothing
        r.g.frames(1);
        r.nextCard();
        EXPECT_EQ(r.fired(), 2);
    }
}

// The gate (elders between 0 and 10) opens and closes around changes of the entry's outcome;
// while it is closed nothing is tested and nothing remembered.
TEST(ConditionalActionList, ClosedGateKeepsTheRememberedOutcome) {
    struct Case {
        const char* name;
        int startSoldiers;       // decides the outcome remembered at initialisation
        float soldiersWhileShut; // changed and checked while the gate is closed
        float soldiersAtOpening; // when the gate opens and the list is checked
        int fired;
    };
    const Case cases[] = {
        // Remembered false; true while shut is not remembered; the edge is judged against false.
        {"false before, true after", 50, 5, 5, 1},
        // Remembered true; false while shut is not remembered, so true again is no edge.
        {"true before, false while shut", 5, 50, 5, 0},
        {"false throughout", 50, 5, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r(R"("testTiming": "manual", "executionBehavior": "onStateChange",
                   "preConditions": {"conditions": [{"value": "elders", "valueMin": 0, "valueMax": 10}]})",
                c.startSoldiers);
        r.g.frames(2);
        r.set(V::soldiers, c.soldiersWhileShut);
        r.rules().ExecuteCheck();
        EXPECT_EQ(r.fired(), 0);
        r.set(V::elders, 5);
        r.set(V::soldiers, c.soldiersAtOpening);
        r.rules().ExecuteCheck();
        EXPECT_EQ(r.fired(), c.fired);
    }
}

TEST(ConditionalActionList, LaterEntriesSeeEarlierChangesOfThePass) {
    // Entry 0 sets soldiers to 5; entry 1 fires for soldiers of 10 or less.
    const std::string first =
        R"({"changes": {"result": {"modifiers": {"valueChanges": [
            {"modificationType": "set", "modifier": "soldiers", "valueSet": 5}]}}},
          "_event": [{"call": "/Probe#Probe.record", "arg": "first"}]})";
    Rules r(R"("testTiming": "manual")", 50, first + ", " + lowSoldiersEntry);
    r.g.frames(2);
    Probe::journal().clear(); // the probe's own start-up and frames
    r.rules().ExecuteCheck();
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"p:first", "p:fired"}));
}

// An entry whose list asks the same list for a pass again would recurse without end.
TEST(ConditionalActionList, PassAskedForDuringAPassIsRefused) {
    const std::string selfCalling =
        R"({"_event": [{"call": "/Probe#Probe.record", "arg": "fired"},
                       {"call": "/Rules#conditionalActionList.ExecuteCheck"}]})";
    Rules r(R"("testTiming": "manual")", 50, selfCalling);
    r.g.frames(2);
    r.rules().ExecuteCheck();
    EXPECT_EQ(r.fired(), 1);
    EXPECT_TRUE(r.g.log().contains("conditionalActionList (Rules): a test pass was asked for while "
                                   "one runs; the request is passed over."));
    r.rules().ExecuteCheck(); // the list is usable again afterwards
    EXPECT_EQ(r.fired(), 2);
}

TEST(ConditionalActionList, ListsTheTextsOfEveryEntryInOrder) {
    auto entry = [](const std::string& line) {
        return R"({"changes": {"result": {"modifiers": {"extras": [
            {"targetType": "gamelog", "newGameLog": {"text": ")" +
               line + R"("}}]}}}})";
    };
    Rules r(R"("testTiming": "manual")", 50, entry("rule_a") + ", " + entry("rule_b"));
    std::vector<std::string> terms = r.rules().getTranslatableTerms();
    std::erase(terms, std::string());
    EXPECT_EQ(terms, (std::vector<std::string>{"rule_a", "rule_b"}));
}
