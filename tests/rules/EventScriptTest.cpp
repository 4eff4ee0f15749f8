// Event cards: the order of one choice, the choice of a result's group (simple, conditional,
// randomConditions, random), value and extra changes, the follow-up card, wrapped results, the
// messages and the card's texts. Cards are built from JSON; a journal records value events,
// card event lists, log lines and the choice / follow-up trace in the order they happen.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/ui/Text.hpp"
#include "records/GameDictionary.hpp"
#include "records/GameLogger.hpp"
#include "records/InventoryItem.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using V = valueDefinitions::values;
using Journal = std::vector<std::string>;

namespace {

// The world fixture has the templates "Base" and "Derived", which serve as follow-up cards.
const std::string fixtures = HOLDOUT_TEST_FIXTURES "/world";

// The start value is fixed at 20, and the high maximum keeps thousands of single steps from being
// clamped.
const std::string wideLimits = R"({"min": 0, "max": 100000, "randomMin": 20, "randomMax": 20})";

// A value whose rises and falls are recorded as "<type>:OnIncrease" / "<type>:OnDecrease".
std::string valueObject(const std::string& type, const std::string& limits = wideLimits) {
    // Builds one event list, for example "OnIncrease" with a call to ./soldiers#Probe.record and
    // the list's own name as argument. The Probe label supplies the part before the colon in the
    // journal.
    auto rec = [&](const char* list) {
        return std::string("\"") + list + "\": [{\"call\": \"./" + type +
               "#Probe.record\", \"arg\": \"" + list + "\"}]";
    };
    return R"({"name": ")" + type + R"(", "components": [{"type": "Probe", "label": ")" + type +
           R"("}, {"type": "ValueScript", "valueType": ")" + type + R"(", "limits": )" + limits +
           R"(, "events": {)" + rec("OnIncrease") + ", " + rec("OnDecrease") + "}}]}";
}

// Every event list of the card records its own name as "card:<list>".
std::string cardLists() {
    std::string out;
    // Each list is written with a leading comma, so the text can follow the card's fields
    // directly. The fields must therefore be non-empty and must not end in a comma.
    for (const char* list : {"OnCardDespawn", "OnSwipeLeft", "OnSwipeRight", "OnSwipeUp",
                             "OnSwipeDown", "OnAdditionalChoice_0", "OnAdditionalChoice_1"})
        out += std::string(", \"") + list + R"(": [{"call": "/Card#Probe.record", "arg": ")" +
               list + "\"}]";
    return out;
}

// The modification type is left out, so the entry relies on the default, which is to add.
std::string add(const std::string& type, float amount) {
    return R"({"modifier": ")" + type + R"(", "valueAdd": )" + std::to_string(amount) + "}";
}

// A scene with the values soldiers, days and health, a deck (unless left out) and one card
// whose EventScript gets `fields` (without braces) and the recording event lists.
class CardScene {
public:
    // A fixed seed makes the random draws repeat from run to run, so the statistical tests do not
    // fail by chance now and then. `soldierLimits` replaces only the limits of soldiers.
    explicit CardScene(const std::string& fields, bool withDeck = true, std::uint64_t seed = 1,
                       const std::string& soldierLimits = wideLimits)
        : g(fixtures, nullptr, seed) {
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)" +
                valueObject("soldiers", soldierLimits) + ", " + valueObject("days") + ", " +
                valueObject("health") + "]}");
        // Without a deck there is no CardStack for followUp() to reach, so tests that read the
        // pending card need `withDeck`.
        if (withDeck) g.build(R"({"name": "Deck", "components": [{"type": "CardStack"}]})");
        card = g.build(R"({"name": "Card", "components": [{"type": "Probe", "label": "card"},
            {"type": "EventScript", )" +
                       fields + cardLists() + "}]}");
        g.frames(1); // values register and the card starts
        // Registration and start-up are finished here. The journal and log are emptied before the
        // subscriptions begin, so the first events() call returns only what the test caused.
        Probe::journal().clear();
        g.log().clear();
        // Log lines go into the same journal as the probe records, which makes their position
        // relative to value changes and event lists testable.
        logSink = g.log().subscribe(
            [](const platform::LogEntry& e) { Probe::journal().push_back("log:" + e.text); });
        // Only these four trace types are copied; others pass without a journal entry, so they
        // cannot disturb the exact comparisons.
        traceSink = g.world->subscribeTrace([](const platform::Json& e) {
            std::string type = e["type"];
            if (type == "choice")
                Probe::journal().push_back("choice:" + e["direction"].get<std::string>());
            // A choice that clears the follow-up is traced with a null card and becomes
            // "followUp:null", which is different from no follow-up line at all.
            if (type == "followUp")
                Probe::journal().push_back(
                    "followUp:" + (e["card"].is_null() ? "null" : e["card"].get<std::string>()));
            if (type == "dictionary")
                Probe::journal().push_back("dictionary:" + e["key"].get<std::string>() + "=" +
                                           e["value"].get<std::string>());
            // The target is written as a JSON number, so the line starts with -1 for the main log
            // or with the index of a sub-log.
            if (type == "gameLog")
                Probe::journal().push_back("gameLog:" + e["target"].dump() + " " +
                                           e["text"].get<std::string>());
        });
    }
    // Both subscriptions end before the world and its log, held in `g`, are destroyed.
    ~CardScene() {
        g.world->unsubscribeTrace(traceSink);
        g.log().unsubscribe(logSink);
    }

    EventScript& es() { return *card->getComponent<EventScript>(); }
    float value(V type) { return valueManager::instance()->getFirstFittingValue(type)->value; }
    // Returns a reference into the deck, so a test can plant a pending card as well as read it.
    platform::TemplateRef& followUp() { return CardStack::instance()->followUpCard; }
    // The recorded events since the last call (lifecycle lines of the probes left out).
    Journal events() {
        // Reading also empties the journal, so two calls in a row never return the same event and
        // each expectation covers one step of a test.
        Journal out = Probe::journal();
        Probe::journal().clear();
        // Recorded events have the form "source:detail", so an entry without a colon is taken for
        // a lifecycle line and dropped.
        std::erase_if(out, [](const std::string& e) { return e.find(':') == std::string::npos; });
        return out;
    }

    GameWorld g;
    platform::GameObject* card = nullptr;
    int logSink = 0, traceSink = 0;
};

// Only the value and the amount are filled in; the type stays at its default, which adds.
EventScript::resultModifier addition(V type, float amount) {
    EventScript::resultModifier rm;
    rm.modifier = type;
    rm.valueAdd = amount;
    return rm;
}

// Both bounds are inclusive: with soldiers at 20, the range 0 to 20 holds.
EventScript::condition standard(V type, float lo, float hi) {
    EventScript::condition c;
    c.value = type;
    c.valueMin = lo;
    c.valueMax = hi;
    return c;
}

// A result whose true branch adds one day and whose false branch adds one health.
EventScript::result dayOrHealth(EventScript::resultTypes type,
                                std::vector<EventScript::condition> conditions) {
    EventScript::result res;
    res.resultType = type;
    res.conditions = std::move(conditions);
    // The branches raise different values, so the value that moved tells which branch was applied.
    res.modifiersTrue.valueChanges = {addition(V::days, 1)};
    res.modifiersFalse.valueChanges = {addition(V::health, 1)};
    return res;
}

} // namespace

// --- one choice -----------------------------------------------------------------------------

TEST(EventScriptChoice, LeftChoiceRunsGroupExtrasFollowUpDespawnChangesAndListsInOrder) {
    // The scene has no inventory, so the item extra only logs a line. That line serves as a
    // position mark for when the group's extras run.
    CardScene s(R"("Results": {"resultLeft": {"modifiers": {
            "valueChanges": [)" +
                add("soldiers", -10) + R"(],
            "extras": [{"targetType": "item", "itemChange": {"item": "medkit"}}],
            "followUpCard": "Base"}}},
        "changeExtrasOnCardDespawn": [{"targetType": "dictionary", "dictionaryChange": {"key": "k", "value": "v"}}],
        "changeValueOnCardDespawn": [)" +
                add("days", 1) + "]");
    s.es().onLeftSwipe();
    // The choice is traced first, then the group runs: values, extras, follow-up. The changes on
    // despawn come next, extras before values here, and then the card's own lists, OnCardDespawn
    // before the list of the direction. A reordering at any of these steps breaks the comparison.
    EXPECT_EQ(
        s.events(),
        (Journal{"choice:left", "soldiers:OnDecrease",
                 "log:Item change of 'medkit' needs an Inventory in the scene; it was skipped.",
                 "followUp:Base", "dictionary:k=v", "days:OnIncrease", "card:OnCardDespawn",
                 "card:OnSwipeLeft"}));
    EXPECT_EQ(s.value(V::soldiers), 10);
    EXPECT_EQ(s.value(V::days), 21);
    // The follow-up is still pending after the despawn lists ran; the choice only sets it and does
    // not use it up.
    EXPECT_EQ(s.followUp().name(), "Base");
}

TEST(EventScriptChoice, UpAndDownApplyOnlyOnFourDirectionCards) {
    struct Case {
        const char* swipeType;
        Journal expected;
        float soldiers;
    };
    // On a LeftRight card the two swipes do nothing at all, not even the choice trace or the
    // despawn list. On a FourDirection card both are applied one after the other, so the despawn
    // list appears twice.
    const Case cases[] = {
        {"LeftRight", {}, 20},
        {"FourDirection",
         {"choice:up", "soldiers:OnIncrease", "followUp:null", "card:OnCardDespawn",
          "card:OnSwipeUp", "choice:down", "health:OnIncrease", "followUp:null",
          "card:OnCardDespawn", "card:OnSwipeDown"},
         25},
    };
    for (const Case& k : cases) {
        CardScene s(std::string(R"("swipeType": ")") + k.swipeType + R"(", "Results": {
            "resultUp": {"modifiers": {"valueChanges": [)" +
                    add("soldiers", 5) + R"(]}},
            "resultDown": {"modifiers": {"valueChanges": [)" +
                    add("health", 5) + "]}}}");
        // A pending card is planted because neither group names a follow-up: an applied choice
        // must clear it and an ignored one must leave it.
        s.followUp() = platform::TemplateRef{"Base"};
        s.es().onUpSwipe();
        s.es().onDownSwipe();
        EXPECT_EQ(s.events(), k.expected) << k.swipeType;
        EXPECT_EQ(s.value(V::soldiers), k.soldiers) << k.swipeType;
        // A non-empty expected journal doubles as the sign that the swipes were applied.
        EXPECT_EQ(s.followUp().empty(), k.expected.size() > 0) << "untouched on a LeftRight card";
    }
}

TEST(EventScriptChoice, ExtraChoicesZeroAndOneApplyAnyOtherNumberIsRefused) {
    CardScene s(R"("Results": {
        "additional_choice_0": {"modifiers": {"valueChanges": [)" +
                add("soldiers", 1) + R"(]}},
        "additional_choice_1": {"modifiers": {"valueChanges": [)" +
                add("days", 1) + "]}}}");
    // These are the nearest numbers outside the accepted 0 and 1, one on each side.
    for (int n : {2, -1}) {
        // The refusal comes before any effect: the error line is the only event, with no choice
        // trace and no despawn list.
        EXPECT_FALSE(s.es().ExecuteAddtionalChoices(n));
        EXPECT_EQ(s.events(), Journal{"log:ADDITIONAL_CHOICE_" + std::to_string(n) +
                                      " is not configured in 'EventScript'."});
    }
    EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 2u);
    EXPECT_TRUE(s.es().ExecuteAddtionalChoices(1));
    EXPECT_EQ(s.events(), (Journal{"choice:extra1", "days:OnIncrease", "followUp:null",
                                   "card:OnCardDespawn", "card:OnAdditionalChoice_1"}));
    // A second choice on the same card runs in full, including the despawn list. Nothing in the
    // script limits a card to one choice.
    EXPECT_TRUE(s.es().ExecuteAddtionalChoices(0));
    EXPECT_EQ(s.events(), (Journal{"choice:extra0", "soldiers:OnIncrease", "followUp:null",
                                   "card:OnCardDespawn", "card:OnAdditionalChoice_0"}));
}

TEST(EventScriptChoice, GroupWithoutFollowUpClearsAPendingOne) {
    CardScene s(R"("Results": {"resultRight": {"modifiers": {"valueChanges": [)" +
                add("soldiers", 1) + "]}}}");
    // The group below names no card, so the planted one can vanish only through the choice itself.
    s.followUp() = platform::TemplateRef{"Derived"};
    s.es().onRightSwipe();
    EXPECT_TRUE(s.followUp().empty());
    EXPECT_EQ(s.events(), (Journal{"choice:right", "soldiers:OnIncrease", "followUp:null",
                                   "card:OnCardDespawn", "card:OnSwipeRight"}));
}

// --- choosing the group ---------------------------------------------------------------------

TEST(EventScriptResult, ConditionalAppliesTrueForEmptyOrHoldingConditionsElseFalse) {
    struct Case {
        std::vector<EventScript::condition> conditions;
        float days, health;
    };
    // The first case has no conditions, which counts as holding. In the third, 20 lies within 0 to
    // 20 but not within 21 to 30, and one failing condition is enough for the false branch.
    const Case cases[] = {
        {{}, 21, 20},
        {{standard(V::soldiers, 0, 20)}, 21, 20},
        {{standard(V::soldiers, 0, 20), standard(V::soldiers, 21, 30)}, 20, 21},
    };
    for (const Case& k : cases) {
        // The scene is needed although the call below is static, because conditions and changes
        // are looked up in the registry of the current values.
        CardScene fresh("\"isDrawable\": true");
        EventScript::result res = dayOrHealth(EventScript::resultTypes::conditional, k.conditions);
        EventScript::ComputeResultTypeDependant(res, false);
        EXPECT_EQ(fresh.value(V::days), k.days) << k.conditions.size();
        EXPECT_EQ(fresh.value(V::health), k.health) << k.conditions.size();
    }
}

TEST(EventScriptResult, RandomAppliesExactlyOneOfThreeGroupsEachAboutAThird) {
    // Each group raises a different value by 1, so the three totals count how often each group was
    // drawn.
    CardScene s(R"("Results": {"resultLeft": {"resultType": "random", "randomModifiers": [
        {"valueChanges": [)" +
                    add("soldiers", 1) + R"(]},
        {"valueChanges": [)" +
                    add("days", 1) + R"(]},
        {"valueChanges": [)" +
                    add("health", 1) + "]}]}}",
                true, 42);
    const int choices = 3000;
    for (int i = 0; i < choices; ++i) {
        // The sum has to grow by exactly 1 per choice, which rules out both an empty choice and
        // two groups at once. The amounts are small whole numbers, so the float comparison is
        // exact.
        float before = s.value(V::soldiers) + s.value(V::days) + s.value(V::health);
        s.es().onLeftSwipe();
        ASSERT_EQ(s.value(V::soldiers) + s.value(V::days) + s.value(V::health), before + 1)
            << "choice " << i;
    }
    // About 1000 choices per group are expected. The standard deviation is near 26, so a tolerance
    // of 120 leaves more than four deviations.
    for (V type : {V::soldiers, V::days, V::health})
        EXPECT_NEAR(s.value(type) - 20, choices / 3.0, 120) << valueDefinitions::nameOf(type);
}

TEST(EventScriptResult, RandomConditionsDrawTheLowerBoundBetweenTheValuesLimits) {
    // soldiers lives in [20, 60]: at 60 the true branch always applies, at 30 (a quarter of
    // the way up) one time in four.
    const std::string limits = R"({"min": 20, "max": 60, "randomMin": 60, "randomMax": 60})";
    CardScene s("\"isDrawable\": true", false, 5, limits);
    // The bounds 0 and 100 are placeholders: each evaluation writes a drawn lower bound and the
    // value's maximum over them.
    EventScript::result res =
        dayOrHealth(EventScript::resultTypes::randomConditions, {standard(V::soldiers, 0, 100)});
    // Each extreme starts at the opposite end of the range, so the first draw already replaces it
    // or equals it.
    float lowest = 60, highest = 20;
    for (int i = 0; i < 400; ++i) {
        EventScript::ComputeResultTypeDependant(res, false);
        // The drawn bounds are left in the result that was passed in, so the test can read them
        // after each call.
        const EventScript::condition& c = res.conditions[0];
        EXPECT_EQ(c.valueMax, 60);
        lowest = std::min(lowest, c.valueMin);
        highest = std::max(highest, c.valueMin);
    }
    EXPECT_EQ(s.value(V::days), 20 + 400) << "at the maximum the true branch always applies";
    EXPECT_EQ(s.value(V::health), 20);
    EXPECT_GE(lowest, 20);
    EXPECT_LE(highest, 60);
    // The bounds spread over 20 to 60, so one draw in eight falls below 25. With 400 draws,
    // missing that stretch is practically impossible unless the bound is drawn only once.
    EXPECT_LT(lowest, 25) << "the bound is drawn anew each time";
    EXPECT_GT(highest, 55);

    // The field is written directly, which places soldiers at (30 - 20) / (60 - 20) = 0.25 of the
    // range without going through a value change.
    valueManager::instance()->getFirstFittingValue(V::soldiers)->value = 30;
    for (int i = 0; i < 4000; ++i)
        EventScript::ComputeResultTypeDependant(res, false);
    // The 420 is the start value plus the 400 days from the first loop. The standard deviation of
    // the share is about 0.007, so 0.03 is a wide margin.
    EXPECT_NEAR((s.value(V::days) - 420) / 4000.0, 0.25, 0.03);
}

TEST(EventScriptResult, ResultsThatApplyNothingSayWhyAndLeaveTheFollowUp) {
    CardScene s("\"isDrawable\": true");
    s.followUp() = platform::TemplateRef{"Base"};
    // No groups are given, so the random draw has nothing to choose from and must stop before
    // picking an index.
    EventScript::result empty;
    empty.resultType = EventScript::resultTypes::random;
    EventScript::result undefined;
    undefined.resultType = static_cast<EventScript::resultTypes>(9);
    // The simple group gets a change that would appear in the journal if an undefined type were
    // treated as simple.
    undefined.modifiers.valueChanges = {addition(V::soldiers, 1)};
    for (EventScript::result* res : {&empty, &undefined})
        EventScript::ComputeResultTypeDependant(*res, true);
    EXPECT_EQ(s.events(), (Journal{"log:Missing random results-list", "log:Path not reachable?"}));
    // The missing list counts as a warning, because a designer can leave it empty, and the
    // undefined type as an error.
    EXPECT_EQ(s.g.log().count(platform::LogLevel::warning), 1u);
    EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 1u);
    // Neither result reached a group, so the pending card was not cleared, unlike with an applied
    // group that names none.
    EXPECT_EQ(s.followUp().name(), "Base");

    // A randomConditions condition on a value without a script keeps its bounds.
    EventScript::result unknown =
        dayOrHealth(EventScript::resultTypes::randomConditions, {standard(V::coins, 3, 7)});
    // Coins has no script, so there are no limits to draw between. The condition then does not
    // hold, and the false branch adds one health.
    EventScript::ComputeResultTypeDependant(unknown, false);
    EXPECT_EQ(unknown.conditions[0].valueMin, 3);
    EXPECT_EQ(unknown.conditions[0].valueMax, 7);
    EXPECT_EQ(s.events(), (Journal{"log:Missing value type: coins", "health:OnIncrease"}));
}

// --- value and extra changes ----------------------------------------------------------------

TEST(EventScriptValueChange, SetRandomWithTheDefaultRangeDrawsUnroundedFloatsTheLimiterMayClamp) {
    struct Case {
        const char* limits;
        // With wide limits this is the upper end of the default range, 100; with a maximum of 50
        // the limiter decides.
        float top; // highest value the limiter lets through
    };
    for (const Case k :
         {Case{R"({"min": -1000, "max": 1000})", 100}, Case{R"({"min": 0, "max": 50})", 50}}) {
        CardScene s("\"isDrawable\": true", false, 3, k.limits);
        // The range is left untouched on purpose, as the test is about the default of 0 to 100.
        EventScript::resultModifier rm;
        rm.modificationType = EventScript::E_ModificationType::setRandom;
        rm.modifier = V::soldiers;
        int clamped = 0, fractional = 0;
        float lowest = 1000;
        for (int i = 0; i < 500; ++i) {
            EventScript::executeValueChange(rm);
            float v = s.value(V::soldiers);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, k.top);
            lowest = std::min(lowest, v);
            // Counts draws that ended exactly on the top value. An unclamped float draw hardly
            // ever does, so in the second case these are the clamped ones.
            clamped += v == k.top;
            fractional += v != std::floor(v);
        }
        EXPECT_LT(lowest, 5) << k.limits;
        // A clamped draw ends on a whole number, so in the second case only about 250 of 500 can
        // be fractional. The threshold of 200 leaves room for that.
        EXPECT_GT(fractional, 200) << "random amounts are not rounded";
        if (k.top == 50) {
            // Draws from 0 to 100 pass 50 half the time, so 250 of 500 are expected. The standard
            // deviation is about 11.
            EXPECT_NEAR(clamped, 250, 50) << "half the draws exceed the maximum";
        }
    }
}

TEST(EventScriptValueChange, EveryModificationTypeReachesTheRegistry) {
    CardScene s("\"isDrawable\": true", false);
    using M = EventScript::E_ModificationType;
    EventScript::resultModifier rm = addition(V::soldiers, 5);
    // Each type has its own field with a different number, so reading the wrong field gives a
    // wrong value. Ranges with equal ends make the random types predictable.
    rm.valueSet = 70;
    rm.rndRangeAdd = {2, 2};
    rm.rndRangeSet = {9, 9};
    struct Case {
        M type;
        float expected;
    };
    // The cases share one scene and build on each other, so their order matters: 20 + 5 = 25, then
    // set to 70, then 70 + 2 = 72, then set to 9. The last type is undefined and leaves the 9.
    for (const Case k : {Case{M::add, 25}, Case{M::set, 70}, Case{M::addRandom, 72},
                         Case{M::setRandom, 9}, Case{static_cast<M>(4), 9}}) {
        rm.modificationType = k.type;
        EventScript::executeValueChange(rm);
        EXPECT_EQ(s.value(V::soldiers), k.expected) << platform::enumText(k.type);
    }
    // Coins has no script in this scene, so the change is reported and has nothing to act on.
    rm.modifier = V::coins;
    rm.modificationType = M::add;
    EventScript::executeValueChange(rm);
    EXPECT_TRUE(s.g.log().contains("Missing value type: coins"));
}

// A scene without an inventory: its item changes are reported, not applied.
TEST(EventScriptExtras, ItemReportsEachTimeDictionaryAppliesQuestTimelineAndMissingLogPassSilently) {
    CardScene s("\"isDrawable\": true", false);
    std::vector<EventScript::C_AdditionalModifiers> extras(6);
    // Quest and timeline targets with empty changes leave no journal line, as the expected list
    // below shows.
    extras[0].targetType = EventScript::E_ModifierTargetType::quest;
    extras[1].targetType = EventScript::E_ModifierTargetType::timeline;
    extras[2].targetType = EventScript::E_ModifierTargetType::gamelog; // the scene has no log
    extras[2].newGameLog.text = "lost line";
    // An undefined target is reported by its number and does not stop the entries after it.
    extras[3].targetType = static_cast<EventScript::E_ModifierTargetType>(7);
    extras[4].targetType = EventScript::E_ModifierTargetType::item;
    // The asset reference is made from the address of this local object, so the object has to
    // outlive both calls below.
    InventoryItem medkit;
    medkit.assetName = "medkit";
    extras[4].itemChange.item = platform::AssetRef<InventoryItem>(&medkit);
    extras[5].targetType = EventScript::E_ModifierTargetType::dictionary;
    extras[5].dictionaryChange.key = "bridge";
    extras[5].dictionaryChange.value = "blown";
    EventScript::executeExtraChanges(extras);
    // The second run shows that the reports are repeated each time and are not limited to the
    // first occurrence.
    EventScript::executeExtraChanges(extras);
    const Journal once{
        "log:Modification for Type '7' is not implemented yet.",
        "log:Item change of 'medkit' needs an Inventory in the scene; it was skipped.",
        "dictionary:bridge=blown"};
    Journal twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(s.events(), twice);
    // Each run logs two lines, one warning and one error, which gives two of each after both runs.
    EXPECT_EQ(s.g.log().count(platform::LogLevel::warning), 2u);
    EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 2u);
    EXPECT_EQ(GameDictionary::GetValue("bridge"), "blown");
}

TEST(EventScriptExtras, GameLogLinesReachTheSelectedLogAsWritten) {
    CardScene s("\"isDrawable\": true", false);
    auto* story = s.g.build(R"({"name": "Story", "components": [{"type": "GameLogger"}]})")
                      ->getComponent<GameLogger>();
    // The frame lets the newly built logger start before the lines are sent to it.
    s.g.frames(1);
    std::vector<EventScript::C_AdditionalModifiers> extras(2);
    for (auto& extra : extras)
        extra.targetType = EventScript::E_ModifierTargetType::gamelog;
    // The placeholder has to arrive unreplaced: the stored line keeps {value=days} as written.
    extras[0].newGameLog.text = "Day {value=days}: the gate held.";
    extras[1].newGameLog = {GameLogger::E_SubLogTarget::subLog3, "a note"};
    EventScript::executeExtraChanges(extras);
    // An entry without a chosen target is traced as -1 and goes to the main log. subLog3 is traced
    // as 3 and stored at index 3.
    EXPECT_EQ(s.events(), (Journal{"gameLog:-1 Day {value=days}: the gate held.", "gameLog:3 a note"}));
    EXPECT_EQ(story->logs.gameLogs, (std::vector<std::string>{"Day {value=days}: the gate held."}));
    // Four sub-logs exist after a line for index 3. The check is fatal because the next line
    // indexes that entry.
    ASSERT_EQ(story->splitLogs.subLogs.size(), 4u);
    EXPECT_EQ(story->splitLogs.subLogs[3].gameLogs, (std::vector<std::string>{"a note"}));
}

// --- wrapped results ------------------------------------------------------------------------

TEST(EventScriptWrapped, ChangesApplyTheirGroupButNeverTouchTheFollowUp) {
    // The scene keeps its deck, so there is a follow-up that the wrapped changes could touch.
    CardScene s("\"isDrawable\": true");
    ConditionsAndEffects::C_Changes changes;
    changes.result.modifiers.valueChanges = {addition(V::soldiers, 3)};
    changes.result.modifiers.followUpCard = platform::TemplateRef{"Derived"};
    // Both states are tried: a pending card must not be replaced by the group's own, and an empty
    // slot must not be filled.
    for (platform::TemplateRef pending : {platform::TemplateRef{"Base"}, platform::TemplateRef{}}) {
        s.followUp() = pending;
        // The member and the static function are two ways to the same effect. Two states times two
        // calls times 3 soldiers give 12, so 20 becomes 32.
        changes.ExecuteEffect();
        ConditionsAndEffects::ComputeEffects(changes);
        EXPECT_EQ(s.followUp(), pending);
    }
    EXPECT_EQ(s.value(V::soldiers), 32);
    // The parentheses select the constructor that repeats the text four times, one rise for each
    // call.
    EXPECT_EQ(s.events(), Journal(4, "soldiers:OnIncrease")) << "no card lists, no follow-up";
}

TEST(EventScriptWrapped, TranslatableContentListsEveryExtraInResultOrder) {
    // Each extra contributes two texts, history first and then log line. An empty text is listed
    // too, so the positions stay regular.
    auto extra = [](std::string history, std::string log) {
        EventScript::C_AdditionalModifiers m;
        m.targetType = EventScript::E_ModifierTargetType::item; // both texts whatever the type
        m.historyEvent.additionalHistoryText = std::move(history);
        m.newGameLog.text = std::move(log);
        return m;
    };
    ConditionsAndEffects::C_Changes changes;
    EventScript::result& r = changes.result;
    r.modifiers.extras = {extra("h1", "l1")};
    r.modifiersTrue.extras = {extra("h2", "l2"), extra("h3", "")};
    r.modifiersFalse.extras = {extra("h4", "l4")};
    // The first random group stays empty and adds no entries, so only the second one appears in
    // the expected list.
    r.randomModifiers.resize(2);
    r.randomModifiers[1].extras = {extra("h5", "l5")};
    const Journal expected{"h1", "l1", "h2", "l2", "h3", "", "h4", "l4", "h5", "l5"};
    EXPECT_EQ(changes.GetTranslatableContent(), expected);

    EventScript::resultGroup group;
    // The results are filled in a different order from the one expected, which shows that the
    // listing follows the result group's order: left first, the extra choices after down.
    group.resultDown = r;
    group.additional_choice_1.modifiers.extras = {extra("last", "")};
    group.resultLeft.modifiers.extras = {extra("first", "")};
    Journal all{"first", ""};
    all.insert(all.end(), expected.begin(), expected.end());
    all.insert(all.end(), {"last", ""});
    EXPECT_EQ(group.GetTranslatableContent(), all);
}

// --- texts and designer data ----------------------------------------------------------------

TEST(EventScriptTexts, WrittenOnceBeforeTheFirstFrameAfterOnCardSpawn) {
    // CardScene already runs a frame in its constructor, so this test builds its own world to look
    // at the widgets before the first one.
    GameWorld g(fixtures);
    auto widget = [](const char* name, const char* text) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "Text", "text": ")" + text + "\"}]}";
    };
    // OnCardSpawn writes to Title and Spare. Title ends up with the card's text, so the texts are
    // written after that list has run. Spare has no content and keeps "spawned". The right answer
    // and the last additional text have no widget, which must not be an error.
    platform::GameObject* card =
        g.build(R"({"name": "Card", "components": [{"type": "EventScript",
        "OnCardSpawn": [{"call": "/Card/Title#Text.setText", "arg": "spawned"},
                        {"call": "/Card/Spare#Text.setText", "arg": "spawned"}],
        "textFields": {
            "titleText": {"textContent": "Raiders", "textField": "./Title"},
            "questionText": {"textContent": "Open the gate?", "textField": "./Question"},
            "answerLeft": {"textContent": "No", "textField": "./Left"},
            "answerRight": {"textContent": "Yes"},
            "additionalTexts": [{"textContent": "", "textField": "./Spare"},
                                {"textContent": "Night falls", "textField": "./Extra"},
                                {"textContent": "unbound"}]}}],
        "children": [)" +
                widget("Title", "") + ", " + widget("Question", "") + ", " + widget("Left", "") +
                ", " + widget("Spare", "") + ", " + widget("Extra", "") + "]}");
    ASSERT_NE(card, nullptr);
    // The widget is looked up again on each call, so the text read is the current one.
    auto text = [&](const char* name) {
        return g.world->find(std::string("/Card/") + name)->getComponent<platform::Text>()->text;
    };
    EXPECT_EQ(text("Title"), "") << "not before start";
    g.frames(1);
    EXPECT_EQ(text("Title"), "Raiders");
    EXPECT_EQ(text("Question"), "Open the gate?");
    EXPECT_EQ(text("Left"), "No");
    EXPECT_EQ(text("Spare"), "spawned") << "an additional text without content leaves its widget";
    EXPECT_EQ(text("Extra"), "Night falls");
    // The text is changed from outside; if the card wrote its texts again in a later frame,
    // "Raiders" would return.
    g.world->find("/Card/Title")->getComponent<platform::Text>()->text = "changed";
    g.frames(2);
    EXPECT_EQ(text("Title"), "changed") << "written once";
    EXPECT_EQ(g.log().count(platform::LogLevel::error), 0u);
}

TEST(EventScriptData, FieldsKeepTheirDeclaredOrderAndEnumerationsLoadByName) {
    GameWorld g(fixtures);
    std::vector<std::string> names;
    for (auto& f : platform::TypeRegistry::global().find("EventScript")->fields().list())
        names.push_back(f.name);
    // The comparison includes the order, so moving, adding or renaming a field breaks this test
    // even if the cards still load.
    EXPECT_EQ(names, (std::vector<std::string>{"textFields",
                                               "isHighPriorityCard",
                                               "isDrawable",
                                               "cardPropability",
                                               "maxDraws",
                                               "redrawBlockCnt",
                                               "conditions",
                                               "Results",
                                               "swipeType",
                                               "additionalChoices",
                                               "previewModifiers",
                                               "changeExtrasOnCardDespawn",
                                               "changeValueOnCardDespawn",
                                               "OnCardSpawn",
                                               "OnCardDespawn",
                                               "OnSwipeLeft",
                                               "OnSwipeRight",
                                               "OnSwipeUp",
                                               "OnSwipeDown",
                                               "OnAdditionalChoice_0",
                                               "OnAdditionalChoice_1"}));

    EventScript::C_AdditionalModifiers m;
    // The context collects errors and warnings of the read, so the test can demand that there are
    // none.
    platform::LoadContext ctx("templates/card.json");
    // The object is read through its field table alone, without a world. References to the quest
    // and the event then hold only their names and are not reported as missing.
    platform::fieldsOf<EventScript::C_AdditionalModifiers>().readObject(
        m, *platform::parseJson(R"({"targetType": "gamelog",
            "itemChange": {"modificationType": "set", "item": "medkit", "itemAmountSet": 4},
            "questChange": {"questAction": "fullfill_if_active", "quest": "scouts"},
            "historyEvent": {"newHistoryEvent": "flood", "additionalHistoryText": "t"},
            "newGameLog": {"subLogSelection": "subLog10", "text": "x"}})"),
        ctx);
    EXPECT_EQ(ctx.errorCount() + ctx.warningCount(), 0);
    EXPECT_EQ(m.targetType, EventScript::E_ModifierTargetType::gamelog);
    EXPECT_EQ(m.itemChange.modificationType, Inventory_ChangeItem::E_ItemModificationType::set);
    EXPECT_EQ(m.itemChange.itemAmountAdd, 1) << "absent field keeps its default";
    EXPECT_EQ(m.itemChange.itemAmountSet, 4);
    EXPECT_EQ(m.questChange.quest.name(), "scouts");
    EXPECT_EQ(m.historyEvent.newHistoryEvent.name(), "flood") << "read without a World: the name only";
    EXPECT_EQ(m.newGameLog.subLogSelection, GameLogger::E_SubLogTarget::subLog10);
    // Pins the written form of a default entry: enumerations as numbers, floats with a decimal,
    // and both ranges from 0 to 100. Other tests rely on the add type and the range of setRandom
    // as defaults.
    EXPECT_EQ(
        platform::compactJson(platform::fieldsOf<EventScript::resultModifier>().writeObject({})),
        R"({"modificationType":0,"modifier":0,"valueAdd":0.0,"valueSet":0.0,"rndRangeAdd":{"min":0.0,"max":100.0},"rndRangeSet":{"min":0.0,"max":100.0}})");
}
