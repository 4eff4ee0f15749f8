// Event card previews: what each result type marks on the values (amount, certain or unclear),
// a direction preview's steps, extra-choice previews, reset, the transcript of a preview pass,
// the text previews of placeholders and the card's text columns. Cards are built from JSON on a
// scene with the values soldiers, followers and health (all at 20).
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using V = valueDefinitions::values;

namespace {

// The fixture macro must expand to a string literal, because the path is joined with "/world" by
// literal concatenation at compile time.
const std::string fixtures = HOLDOUT_TEST_FIXTURES "/world";

// Equal randomMin and randomMax fix the start value at 20, so the expected amounts can be written
// as plain numbers. The object is named after its type, which lets a binding reach it under a path
// such as /Values/followers.
std::string valueObject(const std::string& type) {
    return R"({"name": ")" + type + R"(", "components": [{"type": "ValueScript", "valueType": ")" +
           type + R"(", "limits": {"min": 0, "max": 100, "randomMin": 20, "randomMax": 20}}]})";
}

// The amount goes into both valueAdd and valueSet, so `kind` alone decides which one counts. The
// random kinds draw from ranges that are not written here and keep their defaults, so for them the
// amount has no effect on the outcome.
std::string change(const std::string& type, float amount, const char* kind = "add") {
    return std::string(R"({"modificationType": ")") + kind + R"(", "modifier": ")" + type +
           R"(", "valueAdd": )" + std::to_string(amount) + R"(, "valueSet": )" +
           std::to_string(amount) + "}";
}

// An opening bracket at the end of the text marks the first entry, which gets no comma before it.
// An empty list gives an empty valueChanges array, which is still valid JSON.
std::string group(std::initializer_list<std::string> changes) {
    std::string out = R"({"valueChanges": [)";
    for (const auto& c : changes)
        out += (out.back() == '[' ? "" : ", ") + c;
    return out + "]}";
}

// What a value's marker shows; "-" when it shows nothing.
struct Shown {
    // Whether a change is marked at all. Equality still compares the other two fields when this is
    // false.
    bool set;
    float amount;
    bool certain;
    // The comparison covers all three fields, so two unset markers differ if one of them kept an
    // old amount or an unclear flag.
    friend bool operator==(const Shown&, const Shown&) = default;
    // gtest prints this text in failure messages. An unset marker prints "-" whatever its other
    // fields hold, so a failure that shows "-" on both sides means that the amount or the
    // certainty differs.
    friend std::ostream& operator<<(std::ostream& o, const Shown& s) {
        if (!s.set) return o << "-";
        return o << s.amount << (s.certain ? " certain" : " unclear");
    }
};
// A cleared marker has to be back at amount 0 and certain, not merely unset. Comparing with this
// constant therefore also catches a reset that leaves an old amount behind.
const Shown none{false, 0, true};
Shown certain(float amount) {
    return {true, amount, true};
}
Shown unclear(float amount) {
    return {true, amount, false};
}

// Builds the values and the card, runs the first frame and only then starts to listen, so that a
// test sees just what its own preview calls cause. The trace handler captures `this`, so a scene
// has to stay where it was constructed.
class PreviewScene {
public:
    // `extra`: further components of the card, before its EventScript ("{...}, ").
    explicit PreviewScene(const std::string& fields, const std::string& extra = "") : g(fixtures) {
        // The manager is the parent of the three value objects, and the whole group is built
        // before the card that refers to it.
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)" +
                valueObject("soldiers") + ", " + valueObject("followers") + ", " +
                valueObject("health") + "]}");
        // The card's name and its Probe label are fixed because the bindings in the tests address
        // /Card#Probe.record. `extra` is pasted in front of the EventScript and has to bring its
        // own trailing comma.
        card = g.build(R"({"name": "Card", "components": [{"type": "Probe", "label": "card"}, )" +
                       extra + R"({"type": "EventScript", )" + fields + "}]}");
        // Fatal gtest assertions cannot be used in a constructor, so a card that does not build is
        // recorded as a non-fatal failure along with the fields that caused it.
        if (!card) ADD_FAILURE() << "the card does not build: " << fields;
        g.frames(1);
        // Lines logged during start-up are dropped, since several tests count the log entries
        // exactly.
        g.log().clear();
        // The journal is static and outlives a scene, so entries of an earlier scene would
        // otherwise be seen in this one.
        Probe::journal().clear();
        traceSink = g.world->subscribeTrace([this](const platform::Json& e) {
            std::string type = e["type"];
            // The amount is taken as JSON text, so a whole float keeps its decimal: 7 is recorded
            // as "followers 7.0 unclear".
            if (type == "preview")
                trace.push_back(e["valueType"].get<std::string>() + " " + e["amount"].dump() +
                                (e["certain"].get<bool>() ? " certain" : " unclear"));
            if (type == "previewReset") trace.push_back("reset");
        });
    }
    // The destructor body runs before the members are destroyed, so the handler is gone before
    // `trace`, which it writes to, and before the world it is subscribed to.
    ~PreviewScene() { g.world->unsubscribeTrace(traceSink); }

    EventScript& es() { return *card->getComponent<EventScript>(); }
    // The result is dereferenced at once, so this may be asked only for a value that has a script
    // in the scene, not for one such as coins.
    ValueScript& script(V v) { return *valueManager::instance()->getFirstFittingValue(v); }
    // Reads the marker straight from the value script. A preview that only filled the card's
    // working list without reaching the value would show up here as `none`.
    Shown shown(V v) {
        const auto& n = script(v).nextValueChange;
        return {n.valueWasSetForChange, n.valueChange, n.randomIndependant};
    }
    // The order soldiers, followers, health is fixed, and the expected lists in the tests rely on
    // it.
    std::vector<Shown> all() { return {shown(V::soldiers), shown(V::followers), shown(V::health)}; }

    // Declared first and therefore destroyed last, after the trace lines that its events are
    // copied into.
    GameWorld g;
    platform::GameObject* card = nullptr;
    std::vector<std::string> trace;
    int traceSink = 0;
};

} // namespace

// --- result previews ------------------------------------------------------------------------

TEST(EventScriptPreview, EachResultTypeMarksItsValuesAsWritten) {
    struct Case {
        const char* name;
        // The inside of resultLeft without its braces, which are added when the scene is built.
        std::string left;
        std::vector<Shown> expected; // soldiers, followers, health
        // Text the log has to contain. Null means that the preview must not log anything.
        const char* message;
    };
    // The two branches touch different values, so the marked value tells which branch was
    // previewed.
    const std::string trueBranch = R"("modifiersTrue": )" + group({change("soldiers", -10)});
    const std::string falseBranch = R"("modifiersFalse": )" + group({change("followers", 5)});
    // Health is 20, which lies within 0 to 50, so this condition holds. The next one asks for 90
    // to 99 and fails.
    const std::string holds =
        R"("conditions": [{"value": "health", "valueMin": 0, "valueMax": 50}])";
    const std::string fails =
        R"("conditions": [{"value": "health", "valueMin": 90, "valueMax": 99}])";
    // A conditional result marks only the branch its conditions select now, while randomConditions
    // marks both branches as unclear although its condition fails at present. A random result
    // marks the entries of both its groups. Set amounts are shown as the difference to the current
    // value: setting 80 on 20 shows 60, and setting 20 on 20 shows 0 but still counts as marked. A
    // setRandom entry shows 0 and unclear.
    const Case cases[] = {
        {"simple",
         R"("modifiers": )" + group({change("soldiers", -10), change("followers", 5)}),
         {certain(-10), certain(5), none},
         nullptr},
        {"conditional holding",
         R"("resultType": "conditional", )" + holds + ", " + trueBranch + ", " + falseBranch,
         {certain(-10), none, none},
         nullptr},
        {"conditional failing",
         R"("resultType": "conditional", )" + fails + ", " + trueBranch + ", " + falseBranch,
         {none, certain(5), none},
         nullptr},
        {"randomConditions",
         R"("resultType": "randomConditions", )" + fails + ", " + trueBranch + ", " + falseBranch,
         {unclear(-10), unclear(5), none},
         nullptr},
        {"random",
         R"("resultType": "random", "randomModifiers": [)" + group({change("soldiers", 3)}) + ", " +
             group({change("health", -4)}) + "]",
         {certain(3), none, certain(-4)},
         nullptr},
        {"random without groups",
         R"("resultType": "random")",
         {none, none, none},
         "Missing random results-list"},
        {"set and random amounts",
         R"("modifiers": )" + group({change("soldiers", 80, "set"), change("followers", 20, "set"),
                                     change("health", 9, "setRandom")}),
         {certain(60), certain(0), unclear(0)},
         nullptr},
    };
    for (const Case& k : cases) {
        // Each case gets its own scene, so marks and log lines of one case cannot reach the next.
        PreviewScene s(R"("Results": {"resultLeft": {)" + k.left + "}}");
        s.es().onLeftSpwipePreview();
        EXPECT_EQ(s.all(), k.expected) << k.name;
        if (k.message) {
            EXPECT_TRUE(s.g.log().contains(k.message)) << k.name;
        } else {
            EXPECT_EQ(s.g.log().entries().size(), 0u) << k.name;
        }
        EXPECT_EQ(s.script(V::soldiers).value, 20) << "previews change no value: " << k.name;
    }
}

TEST(EventScriptPreview, UndefinedResultTypeIsAnErrorAndMarksNothing) {
    PreviewScene s(R"("Results": {"resultLeft": {"modifiers": )" + group({change("soldiers", 1)}) +
                   "}}");
    // The type is replaced in memory once the card is built. The result still holds a change of
    // soldiers, so falling back to the simple group would show as a mark.
    s.es().Results.resultLeft.resultType = static_cast<EventScript::resultTypes>(7);
    s.es().onLeftSpwipePreview();
    EXPECT_EQ(s.all(), (std::vector<Shown>{none, none, none}));
    EXPECT_TRUE(s.g.log().contains("Path not reachable?"));
    // Exactly one error is allowed, so the undefined type must not be reported again at a later
    // step of the same preview.
    EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 1u);
}

TEST(EventScriptPreview, RandomConditionsPreviewNeitherDrawsBoundsNorChangesTheConditions) {
    // The bounds 3 and 7 differ from the limits of soldiers, 0 and 100, so a preview that wrote
    // drawn bounds or limits into the condition would be noticed. Applying such a result does
    // overwrite them.
    PreviewScene s(R"("Results": {"resultLeft": {"resultType": "randomConditions",
        "conditions": [{"value": "soldiers", "valueMin": 3, "valueMax": 7}]}})");
    s.es().onLeftSpwipePreview();
    const auto& c = s.es().Results.resultLeft.conditions.at(0);
    EXPECT_EQ(c.valueMin, 3);
    EXPECT_EQ(c.valueMax, 7);
}

TEST(EventScriptPreview, TwoEntriesOnOneValueShowTheLastAmountUnclearAndAreTracedOnce) {
    // The two followers entries are separated by one for soldiers, so the repetition has to be
    // recognised by value and not by neighbouring entries.
    PreviewScene s(R"("Results": {"resultLeft": {"modifiers": )" +
                   group({change("followers", 5), change("soldiers", -2), change("followers", 7)}) +
                   "}}");
    s.es().onLeftSpwipePreview();
    EXPECT_EQ(s.shown(V::followers), unclear(7));
    EXPECT_EQ(s.shown(V::soldiers), certain(-2));
    // Each value is traced once, with its final state and in the order of first mention. Followers
    // comes first although the amount shown, 7, stems from the third entry.
    EXPECT_EQ(s.trace, (std::vector<std::string>{"reset", "followers 7.0 unclear",
                                                 "soldiers -2.0 certain"}));
    // The working list keeps the three entries unmerged; only the markers combine them. The size
    // check is fatal because the next line indexes the list.
    ASSERT_EQ(s.es().previewModifiers.size(), 3u);
    EXPECT_EQ(s.es().previewModifiers[2].resultModification.valueAdd, 7);
}

TEST(EventScriptPreview, EntryForAValueWithoutScriptOnlyWarns) {
    // The entry without a script stands first, so the mark on health proves that the pass goes on
    // after the warning.
    PreviewScene s(R"("Results": {"resultRight": {"modifiers": )" +
                   group({change("coins", 1), change("health", 2)}) + "}}");
    s.es().onRightSpwipePreview();
    EXPECT_TRUE(s.g.log().contains("Missing value type for preview: coins"));
    EXPECT_EQ(s.shown(V::health), certain(2));
}

// --- direction, extra choice, reset ---------------------------------------------------------

TEST(EventScriptPreview, DirectionClearsFirstAndPreviewsNeitherDespawnChangesNorOtherBindings) {
    // Followers is named twice as a trap: by a despawn change, which must not be marked, and by a
    // bound clearPreviewValues, which must not run. The Probe bindings would leave a journal entry
    // if a list were invoked.
    PreviewScene s(R"("Results": {"resultLeft": {"modifiers": )" + group({change("soldiers", -1)}) +
                   R"(},
                      "resultRight": {"modifiers": )" +
                   group({change("health", 4)}) + R"(}},
        "changeValueOnCardDespawn": [)" +
                   change("followers", 1) + R"(],
        "OnSwipeRight": [{"call": "/Card#Probe.record", "arg": "right"}],
        "OnCardDespawn": [{"call": "/Card#Probe.record", "arg": "despawn"},
                          {"call": "/Values/followers#ValueScript.clearPreviewValues"}])");
    s.es().onLeftSpwipePreview();
    // No reset is called in between, so the left marks can only vanish because the direction
    // preview clears them itself.
    s.es().onRightSpwipePreview();
    EXPECT_EQ(s.all(), (std::vector<Shown>{none, none, certain(4)}))
        << "the left preview is cleared";
    EXPECT_TRUE(Probe::journal().empty()) << "bound lists are inspected, never invoked";
    EXPECT_EQ(s.trace, (std::vector<std::string>{"reset", "soldiers -1.0 certain", "reset",
                                                 "health 4.0 certain"}));
}

// A bound addValueToValue shows each entry as the value it reads now times its multiplier, on
// the direction's list and on OnCardDespawn; it is shown, never applied.
TEST(EventScriptPreview, BoundAddValueToValueShowsItsEntriesFromTheCurrentValues) {
    // The left argument is the value that changes and the right one is the value read. Followers
    // shows 20 * 0.5 = 10 and soldiers shows 20 * -0.25 = -5.
    PreviewScene s(R"("Results": {"resultLeft": {"modifiers": )" + group({change("soldiers", -1)}) +
                       R"(}},
        "OnSwipeLeft": [{"call": "/Card#addValueToValue.addValues"}],
        "OnCardDespawn": [{"call": "/Card#Probe.record", "arg": "despawn"},
                          {"call": "/Card#addValueToValue.addValues"}])",
                   R"({"type": "addValueToValue", "valuesToChange": [
            {"lArgument": "followers", "multiplier": 0.5, "rArgument": "soldiers"},
            {"lArgument": "soldiers", "multiplier": -0.25, "rArgument": "health"}]}, )");
    // The right direction has neither a result change nor a bound list here. Each entry is reached
    // just once, through OnCardDespawn, and stays certain.
    s.es().onRightSpwipePreview(); // despawn list only
    EXPECT_EQ(s.all(), (std::vector<Shown>{certain(-5), certain(10), none}));
    // The result and both lists: each value is reached more than once in the pass.
    s.es().onLeftSpwipePreview();
    // Soldiers is reached three times, with -1, -5 and -5, and followers twice with 10. Repetition
    // alone makes a marker unclear, even when the repeated amounts are equal.
    EXPECT_EQ(s.all(), (std::vector<Shown>{unclear(-5), unclear(10), none}));
    EXPECT_TRUE(Probe::journal().empty());
    // The source values are still 20, so the second pass computed the same amounts as the first.
    EXPECT_FLOAT_EQ(s.script(V::soldiers).value, 20);
    EXPECT_FLOAT_EQ(s.script(V::followers).value, 20);
}

TEST(EventScriptPreview, UpAndDownPreviewWhateverTheSwipeTypeSinceCardMotionDecides) {
    // Both swipe types must give the same previews, unlike applying an up or down choice, which
    // does depend on the swipe type.
    for (const char* swipeType : {"LeftRight", "FourDirection"}) {
        PreviewScene s(std::string(R"("swipeType": ")") + swipeType + R"(", "Results": {
            "resultUp": {"modifiers": )" +
                       group({change("soldiers", 2)}) + R"(},
            "resultDown": {"modifiers": )" +
                       group({change("health", -3)}) + "}}");
        s.es().onUpSpwipePreview();
        EXPECT_EQ(s.all(), (std::vector<Shown>{certain(2), none, none})) << swipeType;
        s.es().onDownSpwipePreview();
        EXPECT_EQ(s.all(), (std::vector<Shown>{none, none, certain(-3)})) << swipeType;
    }
}

TEST(EventScriptPreview, ExtraChoicesShowTheirResultWithoutListsOthersAreRefused) {
    PreviewScene s(R"("Results": {
            "additional_choice_0": {"modifiers": )" +
                   group({change("soldiers", 6)}) + R"(},
            "additional_choice_1": {"modifiers": )" +
                   group({change("followers", -6)}) + R"(}},
        "OnAdditionalChoice_0": [{"call": "/Card#Probe.record", "arg": "extra0"}],
        "OnCardDespawn": [{"call": "/Card#Probe.record", "arg": "despawn"}])");
    // Choice 0 has a bound list and the card has a despawn list, so the empty journal at the end
    // shows that neither was invoked.
    s.es().PreviewAddtionalChoices(0);
    EXPECT_EQ(s.all(), (std::vector<Shown>{certain(6), none, none}));
    s.es().PreviewAddtionalChoices(1);
    EXPECT_EQ(s.all(), (std::vector<Shown>{none, certain(-6), none}));
    // The number is refused before the markers are cleared, so the preview of choice 1 stays
    // visible.
    s.es().PreviewAddtionalChoices(2);
    EXPECT_EQ(s.all(), (std::vector<Shown>{none, certain(-6), none}))
        << "a refused number changes nothing";
    EXPECT_TRUE(s.g.log().contains("ADDITIONAL_CHOICE_2 is not configured in 'EventScript'."));
    EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 1u);
    EXPECT_TRUE(Probe::journal().empty());
}

TEST(EventScriptPreview, ResetClearsTheWorkingListAndEveryValue) {
    PreviewScene s(R"("Results": {"resultLeft": {"modifiers": )" +
                   group({change("soldiers", 1), change("followers", 1, "addRandom")}) + "}}");
    s.es().onLeftSpwipePreview();
    // Makes sure there is something to clear; otherwise the checks after the reset would pass
    // without proving anything.
    ASSERT_EQ(s.es().previewModifiers.size(), 2u);
    s.es().onSwipePreviewReset();
    EXPECT_TRUE(s.es().previewModifiers.empty());
    EXPECT_EQ(s.all(), (std::vector<Shown>{none, none, none}));
    // The preview traced a reset of its own before its marks, so only the last line can stem from
    // the explicit call.
    EXPECT_EQ(s.trace.back(), "reset");
}

// --- text previews --------------------------------------------------------------------------

TEST(EventScriptTextPreview, AccumulatesTheDirectionsChangeOfOneValue) {
    struct Case {
        const char* name;
        std::string result;
        const char* direction;
        // Expected result for a start value of 1, since the computed change is added to what the
        // caller passes in.
        float newValue;
        bool randomIndependent;
    };
    // Two adds give 1 + 4 + 3 = 8, and the soldiers entry is ignored. A set discards what was
    // gathered before it, including the starting 1: 40 - 20 gives 20. A random amount gives 0 and
    // unclear. Random groups and random conditions leave the number alone and only make it
    // unclear, even with a single group or equal branches. The conditional case needs health of at
    // least 90, so the false branch gives 1 - 5 = -4.
    const Case cases[] = {
        {"two adds accumulate",
         R"("modifiers": )" +
             group({change("health", 4), change("soldiers", 9), change("health", 3)}),
         "left", 1 + 7, true},
        {"add then set drops the add",
         R"("modifiers": )" + group({change("health", 10), change("health", 40, "set")}), "left",
         40 - 20, true},
        {"random amount",
         R"("modifiers": )" + group({change("health", 10), change("health", 1, "addRandom")}),
         "left", 0, false},
        {"random result",
         R"("resultType": "random", "randomModifiers": [)" + group({change("health", 5)}) + "]",
         "left", 1, false},
        {"random conditions",
         R"("resultType": "randomConditions", "conditions": [{"value": "health"}],
            "modifiersTrue": )" +
             group({change("health", 5)}) + R"(, "modifiersFalse": )" +
             group({change("health", 5)}),
         "left", 1, false},
        {"conditional",
         R"("resultType": "conditional", "conditions": [{"value": "health", "valueMin": 90}],
            "modifiersTrue": )" +
             group({change("health", 5)}) + R"(, "modifiersFalse": )" +
             group({change("health", -5)}),
         "left", 1 - 5, true},
        {"capital letter", R"("modifiers": )" + group({change("health", 5)}), "Left", 1, true},
    };
    for (const Case& k : cases) {
        PreviewScene s(R"("Results": {"resultLeft": {)" + k.result + "}}");
        // Starting at 1 instead of 0 separates the outcomes: an untouched number stays 1, an added
        // one is offset by 1 and an overwritten one loses the offset.
        float newValue = 1;
        bool randomIndependent = true;
        s.es().computeTextPreview(k.direction, V::health, newValue, randomIndependent);
        EXPECT_EQ(newValue, k.newValue) << k.name;
        EXPECT_EQ(randomIndependent, k.randomIndependent) << k.name;
    }
}

TEST(EventScriptTextPreview, ARandomResultWithoutGroupsIsUnclearAndAnUndefinedTypeIsReported) {
    PreviewScene s(R"("Results": {"resultLeft": {"resultType": "random"}})");
    float newValue = 1;
    bool randomIndependent = true;
    s.es().computeTextPreview("left", V::health, newValue, randomIndependent);
    EXPECT_EQ(newValue, 1);
    EXPECT_FALSE(randomIndependent);
    EXPECT_EQ(s.g.log().entries().size(), 0u)
        << "only applying and the value preview report the missing list";

    s.es().Results.resultLeft.resultType = static_cast<EventScript::resultTypes>(7);
    // The first call left the flag false, so it has to be raised again to show that an undefined
    // type does not lower it.
    randomIndependent = true;
    s.es().computeTextPreview("left", V::health, newValue, randomIndependent);
    EXPECT_EQ(newValue, 1);
    EXPECT_TRUE(randomIndependent);
    EXPECT_TRUE(s.g.log().contains("Path not reachable?"));
}

TEST(EventScriptTextPreview, DirectionStringsNameTheSixResultsExactly) {
    // The scene pastes the fields after a comma, so at least one field must be given even when the
    // test needs none.
    PreviewScene s("\"isDrawable\": true");
    EventScript& es = s.es();
    // Addresses are compared, so the lookup has to return the card's own results and not copies.
    // The order matches the list of names below.
    const EventScript::result* expected[] = {
        &es.Results.resultLeft, &es.Results.resultRight,         &es.Results.resultUp,
        &es.Results.resultDown, &es.Results.additional_choice_0, &es.Results.additional_choice_1};
    const char* names[] = {"left", "right", "up", "down", "add0", "add1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(es.GetResultByDirectionString(names[i]), expected[i]) << names[i];
    EXPECT_EQ(s.g.log().entries().size(), 0u);
    // The match is case-sensitive: a capital letter gives null and an error text that lists the
    // accepted strings.
    EXPECT_EQ(es.GetResultByDirectionString("Left"), nullptr);
    EXPECT_TRUE(s.g.log().contains(
        "The swipe direction 'Left' for the text replacement can not be determined. "
        "Possible strings are 'left','right','up','down','add0' or 'add1'"));
}

// --- text columns ---------------------------------------------------------------------------

TEST(EventScriptTextColumns, HeaderDataAndImportKeys) {
    // The header is static and needs no card. Its order has to agree with getCsvData, because
    // columns and cells are matched by position.
    EXPECT_EQ(EventScript::eventTexts::getCsvHeader(),
              (std::array<std::string, 6>{"EventScript.titleText", "EventScript.questionText",
                                          "EventScript.answerLeft", "EventScript.answerRight",
                                          "EventScript.answerUp", "EventScript.answerDown"}));
    // The additional text is filled in to show that it takes no part in the six columns.
    PreviewScene s(
        R"("textFields": {"titleText": {"textContent": "t"}, "questionText": {"textContent": "q"},
        "answerLeft": {"textContent": "l"}, "answerRight": {"textContent": "r"}, "answerUp": {"textContent": "u"},
        "answerDown": {"textContent": "d"}, "additionalTexts": [{"textContent": "extra"}]})");
    EventScript& es = s.es();
    EXPECT_EQ(es.textFields.getCsvData(),
              (std::array<std::string, 6>{"t", "q", "l", "r", "u", "d"}));

    const char* keys[] = {"titleText",   "questionText", "answerLeft",
                          "answerRight", "answerUp",     "answerDown"};
    // Keys are the bare field names. The prefix from the header is not accepted, as the refused
    // key further down shows.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(es.textFields.setData(keys[i], std::string("new ") + keys[i]));
    EXPECT_EQ(es.textFields.getCsvData()[5], "new answerDown");
    EXPECT_EQ(es.textFields.additionalTexts.at(0).textContent, "extra");
    EXPECT_FALSE(es.textFields.setData("EventScript.titleText", "x"));
    EXPECT_TRUE(s.g.log().contains(
        "The variable 'EventScript.titleText' is unknown and could not be written."));

    es.SetImportData("questionText", "Open the gate?");
    EXPECT_EQ(es.textFields.questionText.textContent, "Open the gate?");
    // Drops the message of the refused setData call, so the single entry counted below belongs to
    // SetImportData.
    s.g.log().clear();
    // A prefixed key leaves the text as it was and logs one line, worded differently from the one
    // setData writes.
    es.SetImportData("EventScript.questionText", "refused");
    EXPECT_EQ(es.textFields.questionText.textContent, "Open the gate?");
    EXPECT_EQ(s.g.log().entries().size(), 1u);
    EXPECT_TRUE(s.g.log().contains("The variable 'EventScript.questionText' is unknown.."));
}
