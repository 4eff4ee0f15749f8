// Values: limiter and change events, persistence, new reigns, records, previews, registry
// warnings, the duplicate / missing test and the value's display.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using V = valueDefinitions::values;

namespace {

// A value object with a recorder bound to all four event lists.
std::string valueObject(const std::string& type, const std::string& limits, const std::string& extra = "") {
    // Makes one event list whose only call goes to the probe on the same object, with the list's
    // own name as argument. The probe is labelled with the value type, so a fired event is
    // recorded as, for example, "soldiers:OnMin".
    auto rec = [&](const char* list) {
        return std::string("\"") + list + "\": [{\"call\": \"./" + type + "#Probe.record\", \"arg\": \"" + list + "\"}]";
    };
    // The extra fields follow the limits directly, so they must be empty or begin with a comma.
    return "{\"name\": \"" + type + "\", \"components\": [{\"type\": \"Probe\", \"label\": \"" + type +
           "\"}, {\"type\": \"ValueScript\", \"valueType\": \"" + type + "\", \"limits\": " + limits +
           extra + ", \"events\": {" + rec("OnIncrease") + ", " + rec("OnDecrease") + ", " + rec("OnMax") +
           ", " + rec("OnMin") + "}}]}";
}

// Puts the given objects under one "Values" object that carries the manager, which is where
// script() looks for them.
std::string values(std::initializer_list<std::string> children) {
    std::string out = "{\"name\": \"Values\", \"components\": [{\"type\": \"valueManager\"}], \"children\": [";
    bool first = true;
    for (auto& c : children) {
        out += (first ? "" : ", ") + c;
        first = false;
    }
    return out + "]}";
}

// Equal random bounds leave the first draw no choice, so a value without a stored number starts at
// 20.
const std::string fixed20 = R"({"min": 0, "max": 100, "randomMin": 20, "randomMax": 20})";

// The index picks among several scripts on one object. A wrong index throws, while a wrong object
// name isn't caught here.
ValueScript* script(GameWorld& g, const std::string& name, std::size_t index = 0) {
    return g.world->find("/Values/" + name)->getComponents<ValueScript>().at(index);
}

// Hands over the journal and empties it, so each call returns only what happened since the last
// one. Tests call it without using the result to throw away start-up entries.
std::vector<std::string> events() {
    auto out = Probe::journal();
    Probe::journal().clear();
    // Only entries with a colon, the form the labelled probes write, are kept for the comparisons.
    std::erase_if(out, [](const std::string& e) { return e.find(':') == std::string::npos; });
    return out;
}

} // namespace

// 20 - 30 is -10, which the limiter brings back to 0. The limit event comes before the direction
// event, and the store already holds the clamped number when the call returns.
TEST(ValueLimits, ChangePastMinClampsFiresOnMinThenOnDecreaseAndStores) {
    GameWorld g;
    g.build(values({valueObject("soldiers", fixed20)}));
    g.frames(1);
    events();
    valueManager::instance()->changeValue(V::soldiers, -30);
    EXPECT_EQ(script(g, "soldiers")->value, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"soldiers:OnMin", "soldiers:OnDecrease"}));
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("soldiers"), 0.0f);
}

// Limit events need a number beyond the limit, not on it: 20 + 80 lands exactly on 100 and fires
// only OnIncrease, while 5 more would make 105 and fires OnMax first.
TEST(ValueLimits, LandingOnALimitFiresNothingButTheDirection) {
    GameWorld g;
    g.build(values({valueObject("soldiers", fixed20)}));
    g.frames(1);
    events();
    ValueScript* vs = script(g, "soldiers");
    EXPECT_EQ(vs->addValue(80), 100);
    EXPECT_EQ(events(), (std::vector<std::string>{"soldiers:OnIncrease"}));
    // Adding 0 counts as a rise, so OnIncrease fires although the value stays at 100.
    vs->addValue(0);
    EXPECT_EQ(events(), (std::vector<std::string>{"soldiers:OnIncrease"}));
    vs->addValue(5); // a clamped rise still counts as a rise
    EXPECT_EQ(events(), (std::vector<std::string>{"soldiers:OnMax", "soldiers:OnIncrease"}));
    // Multiplying reports its direction by the result: 100 * 0.5 is 50, a fall.
    EXPECT_EQ(vs->multiplyValue(0.5f), 50);
    EXPECT_EQ(events(), (std::vector<std::string>{"soldiers:OnDecrease"}));
}

// Setting 15 over 10 raises the value without any event. The limiter still runs, so -4, which lies
// below the default minimum, fires OnMin but no OnDecrease.
TEST(ValueLimits, RegistrySetFiresNoDirectionEvents) {
    GameWorld g;
    g.build(values({valueObject("soldiers", R"({"randomMin": 10, "randomMax": 10})")}));
    g.frames(1);
    events();
    valueManager::instance()->setValue(V::soldiers, 15);
    EXPECT_EQ(script(g, "soldiers")->value, 15);
    EXPECT_TRUE(events().empty());
    valueManager::instance()->setValue(V::soldiers, -4);
    EXPECT_EQ(events(), (std::vector<std::string>{"soldiers:OnMin"}));
}

TEST(ValueRegistry, TwoScriptsOfOneTypeBothChangeWithOneWarningAndLookupsTakeTheFirst) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "a", "components": [{"type": "ValueScript", "valueType": "elders", "limits": {"randomMin": 10, "randomMax": 10}}]},
        {"name": "b", "components": [{"type": "ValueScript", "valueType": "elders", "limits": {"randomMin": 30, "randomMax": 30}}]}]})");
    g.frames(1);
    auto* vm = valueManager::instance();
    // The first script draws 10 and stores it, and the second loads that 10 instead of drawing its
    // own 30. The change reaches both, so each ends at 15.
    vm->changeValue(V::elders, 5);
    // Both share the store key "elders": the second loaded what the first stored at wake-up.
    EXPECT_EQ(script(g, "a")->value, 15);
    EXPECT_EQ(script(g, "b")->value, 15);
    EXPECT_EQ(g.log().countOf("Multiple values of the same type detected: elders"), 1u);
    EXPECT_EQ(vm->getFirstFittingValue(V::elders), script(g, "a"));
    // Unlike a change, a preview goes only to the first script of the type.
    vm->setPreview(V::elders, 4, true);
    EXPECT_TRUE(script(g, "a")->nextValueChange.valueWasSetForChange);
    EXPECT_FALSE(script(g, "b")->nextValueChange.valueWasSetForChange);

    // Changing and setting a type without a script each log the same warning and otherwise do
    // nothing. A preview has its own wording, and the lookup returns null, which callers have to
    // check.
    vm->changeValue(V::coins, 1);
    vm->setValue(V::coins, 1);
    EXPECT_EQ(g.log().countOf("Missing value type: coins"), 2u);
    vm->setPreview(V::coins, 1, true);
    EXPECT_TRUE(g.log().contains("Missing value type for preview: coins"));
    EXPECT_EQ(vm->getFirstFittingValue(V::coins), nullptr);
}

// No frame runs before the checks: drawing and storing both belong to wake-up, which build()
// triggers. That is why a second script of the same type can load the first one's number.
TEST(ValuePersistence, FirstStartDrawsAWholeNumberAndStoresItAtOnce) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Each seed gets its own world, so twenty separate first draws are checked against the
        // bounds, both of which are allowed results.
        GameWorld g(HOLDOUT_TEST_FIXTURES "/game", nullptr, seed);
        g.build(values({valueObject("resources", R"({"randomMin": 10, "randomMax": 20})")}));
        float v = script(g, "resources")->value;
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 20);
        EXPECT_EQ(v, std::floor(v));
        EXPECT_EQ(SecurePlayerPrefs::GetFloat("resources"), v) << "stored during wake-up";
    }
}

// Loading doesn't apply the limits, so 150 stays above the maximum of 100 even after a frame. The
// first change, though it adds 0, runs the limiter, which clamps to 100 and fires OnMax, and the
// zero change counts as a rise.
TEST(ValuePersistence, StoredValueLoadsAsIsUntilItsNextChange) {
    GameWorld g;
    SecurePlayerPrefs::SetFloat("followers", 150);
    g.build(values({valueObject("followers", fixed20)}));
    g.frames(1);
    EXPECT_EQ(script(g, "followers")->value, 150);
    events();
    script(g, "followers")->addValue(0);
    EXPECT_EQ(script(g, "followers")->value, 100);
    EXPECT_EQ(events(), (std::vector<std::string>{"followers:OnMax", "followers:OnIncrease"}));
}

// One value stands for each rule of a new reign. The kept 77 stays. A status of 3 goes back to 2,
// while a status of 1 isn't touched. The plain value drops its 99 and is drawn again as 20.
TEST(ValueReign, NewReignKeepsKeptValuesTakesBackStatusThreeAndRedrawsTheRest) {
    GameWorld g;
    // The numbers must be in the store before the objects are built, since the scripts load them
    // at wake-up.
    SecurePlayerPrefs::SetFloat("coins", 77);
    SecurePlayerPrefs::SetFloat("hasLover", 3);
    SecurePlayerPrefs::SetFloat("hasSpouse", 1);
    SecurePlayerPrefs::SetFloat("soldiers", 99);
    g.build(values({valueObject("coins", fixed20, R"(, "keepValue": true)"),
                    valueObject("hasLover", fixed20, R"(, "resetCharacterStatusValue": true)"),
                    valueObject("hasSpouse", fixed20, R"(, "resetCharacterStatusValue": true)"),
                    valueObject("soldiers", fixed20)}));
    g.frames(1);
    valueManager::instance()->setRandomValues();
    EXPECT_EQ(script(g, "coins")->value, 77);
    EXPECT_EQ(script(g, "hasLover")->value, 2);
    EXPECT_EQ(script(g, "hasSpouse")->value, 1);
    EXPECT_EQ(script(g, "soldiers")->value, 20);
    // The status taken back is also written to the store, so it survives a restart.
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("hasLover"), 2);
}

// Records change only when they are saved, not with each value. -5 becomes the lowest but no
// highest record. 40 then sets the highest and leaves the lowest alone, and -8 lowers the minimum
// while 40 stays. The limit of -10 is what allows the negative numbers.
TEST(ValueRecords, LowestAndHighestRecordsFollowTheirStoredState) {
    GameWorld g;
    SecurePlayerPrefs::SetFloat("health", -5);
    g.build(values({valueObject("health", R"({"min": -10})")}));
    g.frames(1);
    ValueScript* vs = script(g, "health");
    valueManager::instance()->saveAllMinMaxValues();
    EXPECT_EQ(SecurePlayerPrefs::GetFloat("health_min"), -5);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("health_max")); // 0 or below never makes the maximum
    vs->setValue(40);
    vs->saveMinMax();
    EXPECT_EQ(vs->getMinValue(), -5);
    EXPECT_EQ(vs->getMaxValue(), 40);
    vs->setValue(-8);
    vs->saveMinMax();
    EXPECT_EQ(vs->getMinValue(), -8);
    EXPECT_EQ(vs->getMaxValue(), 40);
}

// The second amount replaces the first: after -5 and 8 the preview holds 8, not the sum of 3. The
// flag randomIndependant drops to false to mark the result as unclear, and clearing sets it back
// to true so that the next pass starts fresh.
TEST(ValuePreview, SecondPreviewOfOnePassShowsTheLastAmountAndIsUnclear) {
    GameWorld g;
    g.build(values({valueObject("soldiers", fixed20)}));
    g.frames(1);
    auto* vm = valueManager::instance();
    ValueScript* vs = script(g, "soldiers");
    vm->setPreview(V::soldiers, -5, true);
    EXPECT_TRUE(vs->nextValueChange.randomIndependant);
    vm->setPreview(V::soldiers, 8, true);
    EXPECT_EQ(vs->nextValueChange.valueChange, 8);
    EXPECT_FALSE(vs->nextValueChange.randomIndependant);
    vm->clearAllPreviews();
    EXPECT_FALSE(vs->nextValueChange.valueWasSetForChange);
    EXPECT_TRUE(vs->nextValueChange.randomIndependant);
    EXPECT_EQ(vs->nextValueChange.valueChange, 0);
}

TEST(ValueDiagnostics, SecondManagerIsAnErrorAndTheDuplicateTestCountsEveryMember) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "a", "components": [{"type": "ValueScript", "valueType": "elders"}]},
        {"name": "b", "components": [{"type": "ValueScript", "valueType": "elders"}]},
        {"name": "c", "components": [{"type": "ValueScript", "valueType": "name"}]}]})");
    g.build(R"({"name": "Second", "components": [{"type": "valueManager"}]})");
    EXPECT_TRUE(g.log().contains("Multiple value managers, this is error prone."));
    // The manager that woke first stays registered; the second only logs the error.
    EXPECT_EQ(valueManager::instance()->gameObject()->name, "Values");
    g.frames(1);
    // Start-up messages are dropped so that only those of the duplicate test are examined.
    g.log().clear();
    valueManager::instance()->testForDuplicatesAndMissingValues();
    std::size_t duplicates = 0;
    // Each of the two "elders" scripts reports the clash, so one pair gives two messages. Only the
    // beginning of each message is compared.
    for (auto& e : g.log().entries())
        if (e.text.starts_with("Multible valueScripts with the type 'elders' detected.")) ++duplicates;
    EXPECT_EQ(duplicates, 2u);
    EXPECT_TRUE(g.log().contains("2 collisions for value types within the value scripts detected."));
    EXPECT_TRUE(g.log().contains("Value type 'elders' is not assigned to 2 'valueScript'."));
    EXPECT_TRUE(g.log().contains("Value type 'adready' is not assigned to any 'valueScript'."));
    // Only "elders" and "name" have scripts here, and the number covers the remaining types, so it
    // changes whenever a value type is added or removed.
    EXPECT_TRUE(g.log().contains("131 value types are not linked to value scripts."));
}

// The shown number moves by lerpSpeed times the frame's length: 6 * 0.25 is 1.5 per frame, so it
// starts from 0 and reaches the real value of 3 in the second frame. The formatter "0.0" keeps one
// decimal even for a whole number.
TEST(ValueDisplay, ShownValueRunsUpAtLerpSpeedAndTextUsesTheFormatter) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "days", "components": [
          {"type": "Text"},
          {"type": "ValueScript", "valueType": "days",
           "limits": {"randomMin": 3, "randomMax": 3},
           "UserInterface": {"lerpSpeed": 6, "textValue": "./days#Text", "formatter": "0.0"}}]}]})");
    ValueScript* vs = script(g, "days");
    auto* text = g.world->find("/Values/days")->getComponent<platform::Text>();
    g.frames(1, 0.25f); // start frame: one step of 1.5
    EXPECT_FLOAT_EQ(vs->UserInterface.lerpedValue, 1.5f);
    EXPECT_EQ(text->text, "1.5");
    g.frames(1, 0.25f);
    EXPECT_EQ(vs->UserInterface.lerpedValue, 3.0f);
    EXPECT_EQ(text->text, "3.0");
}

// 50 fits the rows from 0 and 40, so the later one gives mid.png. The "luck" value has two faults
// at once: it binds no target images for its two icons, and its rows start at 5 and don't ascend.
// Each fault brings its own warning.
TEST(ValueDisplay, IconsFollowTheValueAndFaultyConfigurationsWarn) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "health", "components": [
          {"type": "Image"},
          {"type": "ValueScript", "valueType": "health", "limits": {"randomMin": 50, "randomMax": 50},
           "UserInterface": {"valueDependingIcons": {"baseIcons": ["./health#Image"],
             "valueIcon": [{"minValue": 0, "icon": "low.png"}, {"minValue": 40, "icon": "mid.png"},
                           {"minValue": 80, "icon": "high.png"}]}}}]},
        {"name": "luck", "components": [
          {"type": "ValueScript", "valueType": "luck",
           "UserInterface": {"valueDependingIcons": {"valueIcon": [{"minValue": 5, "icon": "a.png"}, {"minValue": 5, "icon": "b.png"}]}}}]}]})");
    g.frames(1);
    auto* image = g.world->find("/Values/health")->getComponent<platform::Image>();
    EXPECT_EQ(image->sprite.path, "mid.png");
    // The icon is redrawn in the following frame, not within the call that sets the value.
    script(g, "health")->setValue(90);
    g.frames(1);
    EXPECT_EQ(image->sprite.path, "high.png");
    EXPECT_TRUE(g.log().contains("ValueScript: depending icons are not fitting. Number of target icons are 0 but source icons are 2 at the valueScript for 'luck'."));
    EXPECT_TRUE(g.log().contains("ValueScript: value depending icon order not fitting. First minValue should start with 0 and then ascend for each element. e.g. 0 - 10 - 30 -. Order at the valueScript for 'luck' is: 5 - 5 - ."));
}

// One line gives the old value and the step, the other the result once the limiter has run. 20 +
// 2.5 stays 22.5, since a change isn't rounded here although the first draw gives whole numbers.
TEST(ValueDebug, VerboseChangesLogBothLines) {
    GameWorld g;
    g.build(values({valueObject("luck", fixed20, R"(, "debugValueChanges": true)")}));
    g.frames(1);
    script(g, "luck")->addValue(2.5f);
    EXPECT_TRUE(g.log().contains("Value 'luck': 20 increment by 2.5"));
    EXPECT_TRUE(g.log().contains("Value 'luck' is now 22.5 (after limiter)"));
}
