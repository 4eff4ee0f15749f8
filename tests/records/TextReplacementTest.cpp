// Placeholders: every keyword with its working state, order and warnings on a scene with values,
// a deck and a shown card, the choice of the replacement, texts that come from the dictionary
// shown as written, the in-place filler leaving texts without placeholders alone, and the
// content check's findings. (The scanner against its regular expression is a file of its own.)
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "platform/world/Random.hpp"
#include "records/GameDictionary.hpp"
#include "records/Inventory.hpp"
#include "records/TextReplacement.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using Strings = std::vector<std::string>;

namespace {

// Values days (12.4), health (95 of at most 100) and resources (40); a deck whose shown card
// adds 10 health on the left, picks a random group on the right and sets health to 30 upward.
class PlaceholderScene {
public:
    // Both flags are independent, so a test can leave out the deck, the card or both and reach
    // each reason why a preview fails.
    explicit PlaceholderScene(bool withDeck = true, bool withCard = true) {
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "days", "components": [{"type": "ValueScript", "valueType": "days",
              "limits": {"min": 0, "max": 1000}}]},
            {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
              "limits": {"min": 0, "max": 100}}]},
            {"name": "resources", "components": [{"type": "ValueScript", "valueType": "resources",
              "limits": {"min": 0, "max": 100}}]}]})");
        if (withDeck) g.build(R"({"name": "Deck", "components": [{"type": "CardStack"}]})");
        if (withCard) {
            // The three results cover the three kinds of preview: fixed additions on the left, a
            // random choice on the right that cannot be foretold, and a set value upward whose
            // change depends on the current value.
            auto* card = g.build(R"({"name": "Shown", "components": [{"type": "EventScript",
                "swipeType": "FourDirection", "Results": {
                "resultLeft": {"modifiers": {"valueChanges": [
                    {"modifier": "health", "valueAdd": 10}, {"modifier": "resources", "valueAdd": -5}]}},
                "resultRight": {"resultType": "random", "randomModifiers": [
                    {"valueChanges": [{"modifier": "health", "valueAdd": 1}]},
                    {"valueChanges": [{"modifier": "health", "valueAdd": -1}]}]},
                "resultUp": {"modifiers": {"valueChanges": [
                    {"modificationType": "set", "modifier": "health", "valueSet": 30}]}}}}]})");
            g.frames(1);
            // Assigned by hand so that the shown card is known and not drawn. This needs the deck
            // built above.
            if (withDeck) CardStack::instance()->spawnedCard.reset(card);
        }
        // The values are written after the last frame, so that the start of their components
        // cannot replace them.
        g.frames(1);
        set("days", 12.4f);
        set("health", 95);
        set("resources", 40);
        // Whatever building the scene logged must not count as a warning of the text under test.
        g.log().clear();
    }
    void set(const std::string& name, float v) {
        // Writes the field itself, so the given number stands as it is and no change passes
        // through the valueManager.
        g.world->find("/Values/" + name)->getComponent<ValueScript>()->value = v;
    }
    // Reading also empties the log, messages of other levels included. A second call therefore
    // returns only what was logged since the first.
    Strings warnings() {
        Strings out;
        for (const auto& e : g.log().entries())
            if (e.level == platform::LogLevel::warning) out.push_back(e.text);
        g.log().clear();
        return out;
    }

    GameWorld g;
};

// `shown` is the complete text after filling, and `warnings` lists the expected messages in order.
// An empty list means that the text must cause none.
struct FillCase {
    const char* text;
    const char* shown;
    Strings warnings;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FillCase. Without
// it a failing case would be named by the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.text;
}

// `p` is the text between the braces exactly as written, since the message repeats it with its
// spaces and order.
const std::string noInventory(const std::string& item, const std::string& p) {
    return "The item '" + item + "' for the place holder {" + p +
           "} can't be searched because there is no script 'LocalInventory' found in the scene.";
}

// The message says 'preview' for both result and change, so one helper serves the two keywords.
const std::string previewFirst(const std::string& p) {
    return "The keyword 'preview' for the place holder {" + p +
           "} is not followed by a selections or no value was defined yet.";
}

// The instances run under the suite name Keywords/PlaceholderFill. That keeps them apart from the
// plain tests named PlaceholderFill below, which use another fixture class, something GoogleTest
// does not allow within one suite.
class PlaceholderFill : public testing::TestWithParam<FillCase> {};

} // namespace

TEST_P(PlaceholderFill, ShowsItsReplacementWithItsWarnings) {
    const FillCase& c = GetParam();
    // A new scene for each case, so that no case sees values or warnings left by another.
    PlaceholderScene s;
    GameDictionary::SetEntry("camp", "Ashford");
    // A stored text that looks like a placeholder itself. If replacements were scanned again, it
    // would show 12.4 and not its own characters.
    GameDictionary::SetEntry("typed", "{value=days}");
    // Storing the entries may log something too, so the log is emptied once more before the call.
    s.g.log().clear();
    EXPECT_EQ(TextReplacement::ReplaceStringPlaceHolders(c.text), c.shown);
    EXPECT_EQ(s.warnings(), c.warnings);
}

// With health at 95 of 100, left adds 10: the result is held at 100, but the change shows the full
// 10. Upward sets 30, so the change is 30 - 95 = -65. The random right side shows "?". A preview
// counts only after its value, whereas format may stand anywhere. When several sources are given,
// a dictionary text wins over a value, and a value over an item. An unknown direction falls back
// to the current value for result and to 0 for change. With no usable source the text is "<?>".
INSTANTIATE_TEST_SUITE_P(
    Keywords, PlaceholderFill,
    testing::Values(
        FillCase{"", "", {}}, FillCase{"No braces at all.", "No braces at all.", {}},
        FillCase{"Day {value=days}.", "Day 12.4.", {}},
        FillCase{"Day {value=days,format=0}.", "Day 12.", {}},
        FillCase{"{format=0.00,value=days}", "12.40", {}},
        FillCase{"{ value = days }|{value=days}", "12.4|12.4", {}},
        FillCase{"{value=health,result=left}", "100", {}},
        FillCase{"{value=health,change=left}", "10", {}},
        FillCase{"{value=resources,change=left} {value=resources,result=left}", "-5 35", {}},
        FillCase{"{value=health,change=up}", "-65", {}},
        FillCase{"{value=health,result=right}|{value=health,change=right}", "?|?", {}},
        FillCase{"{result=left,value=health}", "95", {previewFirst("result=left,value=health")}},
        FillCase{"{value=health,result}", "95", {previewFirst("value=health,result")}},
        FillCase{"{change=left}", "<?>", {previewFirst("change=left")}},
        FillCase{"{value=health,result=}",
                 "95",
                 {"Command 'direction' in text 'value=health,result=' is not defined yet, e.g. "
                  "'direction=left'."}},
        FillCase{"{value=health,result=sideways}|{value=health,change=sideways}",
                 "95|0",
                 {"The swipe direction 'sideways' for the text replacement can not be "
                  "determined. Possible strings are 'left','right','up','down','add0' or 'add1'",
                  "The swipe direction 'sideways' for the text replacement can not be "
                  "determined. Possible strings are 'left','right','up','down','add0' or "
                  "'add1'"}},
        FillCase{"{valu=days} and {valu=days}",
                 "<?> and <?>",
                 {"Command 'valu' in place holder 'valu=days' is not recognized.",
                  "Command 'valu' in place holder 'valu=days' is not recognized."}},
        FillCase{"{value=days,}",
                 "12.4",
                 {"Command '' in place holder 'value=days,' is not recognized."}},
        FillCase{"{}", "<?>", {"Command '' in place holder '' is not recognized."}},
        FillCase{"{value}",
                 "<?>",
                 {"The keyword 'value' for the place holder {value} is not followed by a "
                  "selections, e.g. 'value=years'"}},
        FillCase{"{value=Health}",
                 "<?>",
                 {"The value 'Health' for the place holder {value=Health} is unknown."}},
        FillCase{"{value=days,value=Health}",
                 "12.4",
                 {"The value 'Health' for the place holder {value=days,value=Health} is unknown."}},
        FillCase{"{value=coins}", "<?>", {}}, // a value type with no record in the scene
        FillCase{"{value=days,format}",
                 "12.4",
                 {"Command 'format' in text 'value=days,format' is not followed by a valid "
                  "parameter, e.g. format=0.0."}},
        FillCase{"{value=days=x=y}", "12.4", {}}, // pieces after the second '=' are ignored
        FillCase{"Camp {dict=camp}, {dictionary=camp}.", "Camp Ashford, Ashford.", {}},
        FillCase{"[{dict=nobody}]", "[]", {}}, FillCase{"{dict=camp,value=days}", "Ashford", {}},
        FillCase{"{dict}",
                 "",
                 {"The keyword 'dict' for the place holder {dict} is not followed by a "
                  "selections, e.g. 'dict=campName'"}},
        FillCase{"{item=medkit}", "0", {noInventory("medkit", "item=medkit")}},
        FillCase{"{item=medkit,format=00}", "00", {noInventory("medkit", "item=medkit,format=00")}},
        FillCase{
            "{value=days,item=medkit}", "12.4", {noInventory("medkit", "value=days,item=medkit")}},
        FillCase{"{item}",
                 "<?>",
                 {"The keyword 'item' for the place holder {item} is not followed by a "
                  "selections, e.g. 'item=sword'"}},
        // A typed or stored text is shown as its characters, never read again.
        FillCase{"{dict=typed} {value=days}", "{value=days} 12.4", {}},
        FillCase{"{value=days\n} {a{value=days}",
                 "{value=days\n} <?>",
                 {"Command 'a{value' in place holder 'a{value=days' is not recognized."}}));

// The inventory fixture's catalog holds ammo, flare, medkit and seeds; the stored record holds
// three medkits and two of a lantern that the game no longer ships.
TEST(PlaceholderFill, ItemAmountsComeFromTheSceneInventory) {
    // A world over other content: the amounts need an item catalog, which the scene above does not
    // load.
    GameWorld g(HOLDOUT_TEST_FIXTURES "/inventory");
    // Stored before the inventory is built, so that it starts with these amounts.
    SecurePlayerPrefs::SetString(
        "Inventory",
        R"({"items":[{"itemKey":"medkit","amount":3},{"itemKey":"lantern","amount":2}]})");
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "days", "components": [{"type": "ValueScript", "valueType": "days"}]}]})");
    g.build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})");
    g.frames(1);
    // A known number for the case that names both a value and an item.
    g.world->find("/Values/days")->getComponent<ValueScript>()->value = 7;
    g.log().clear();
    auto unknown = [](const std::string& item, const std::string& p) {
        return "The item '" + item + "' for the place holder {" + p + "} is unknown.";
    };
    // The catalog decides what is known, not the stored record: lantern is stored with an amount
    // of 2 but shows 0 with a warning, while flare is known, not held, and shows 0 without one.
    // Keys are case-sensitive, so Medkit is unknown. A dictionary key without an entry still wins
    // over the item and leaves an empty text.
    const FillCase cases[] = {
        {"{item=medkit} medkits", "3 medkits", {}},
        {"{item=medkit,format=00}", "03", {}},
        {"{ item = medkit }", "3", {}},
        {"{item=flare}", "0", {}}, // in the catalog, not held
        {"{item=sword}", "0", {unknown("sword", "item=sword")}},
        {"{item=lantern}", "0", {unknown("lantern", "item=lantern")}},
        {"{item=Medkit}", "0", {unknown("Medkit", "item=Medkit")}},
        {"{value=days,item=medkit}", "7", {}},
        {"{item=medkit,dict=nobody}", "", {}},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(TextReplacement::ReplaceStringPlaceHolders(c.text), c.shown) << c.text;
        Strings warnings;
        for (const auto& e : g.log().entries())
            if (e.level == platform::LogLevel::warning) warnings.push_back(e.text);
        // Emptied after each case, as the cases share one world and would otherwise inherit
        // earlier warnings.
        g.log().clear();
        EXPECT_EQ(warnings, c.warnings) << c.text;
    }
    // The amount shown follows the inventory as it changes.
    auto* inventory = Inventory::instance();
    // 3 - 3 = 0 medkits and 0 + 2 = 2 flares. A count remembered from the cases above would still
    // show "3/0".
    inventory->AddItemAmount(inventory->GetItemFromCatalogByKey("medkit"), -3);
    inventory->AddItemAmount(inventory->GetItemFromCatalogByKey("flare"), 2);
    EXPECT_EQ(TextReplacement::ReplaceStringPlaceHolders("{item=medkit}/{item=flare}"), "0/2");
}

TEST(PlaceholderFill, PreviewsNeedADeckAShownCardAndItsEventScript) {
    // The message puts the direction, here 'left', in the place of the value's name. The three
    // reasons differ only in how the sentence ends.
    const std::string head = "The preview for value 'left' for the place holder {value=health,"
                             "change=left} can't be searched because there is no ";
    struct Case {
        bool deck, card;
        std::string warning;
    };
    // The deck is looked for before its card, so a scene with neither reports the missing deck
    // alone.
    for (const Case& c : {Case{false, false, head + "script 'CardStack' found in the scene."},
                          Case{true, false, head + "actual spawned card."}}) {
        PlaceholderScene s(c.deck, c.card);
        // Without a preview the current value is shown, even for change, where a number such as 10
        // would be expected.
        EXPECT_EQ(TextReplacement::ReplaceStringPlaceHolders("{value=health,change=left}"), "95");
        EXPECT_EQ(s.warnings(), Strings{c.warning});
    }
    PlaceholderScene s(true, false);
    // An object without an EventScript takes the place of the card, so the lookup passes the first
    // two checks and stops at the third.
    CardStack::instance()->spawnedCard.reset(s.g.build(R"({"name": "Bare"})"));
    EXPECT_EQ(TextReplacement::ReplaceStringPlaceHolders("{value=health,change=left}"), "95");
    EXPECT_EQ(s.warnings(), Strings{head + "'EventScrip' attached to the actual spawned card."});
}

TEST(PlaceholderFill, ATextWithoutPlaceholdersIsLeftUntouched) {
    PlaceholderScene s;
    // Three ways of having nothing to fill: no braces at all, braces that form no pair because of
    // their order and the line feed between them, and an empty text. The loop takes copies because
    // the filler changes its argument in place.
    for (std::string text : {std::string(200, 'x'), std::string("a } b { c\n} d"), std::string()}) {
        const std::string before = text;
        // Address and capacity are noted before the call, since equal characters alone would not
        // show that the buffer was kept. The text of 200 characters is the telling one: short
        // strings usually live inside the object and keep their address even when assigned anew.
        const char* data = text.data();
        const std::size_t capacity = text.capacity();
        TextReplacement::fillPlaceholders(text);
        EXPECT_EQ(text, before);
        EXPECT_EQ(text.data(), data) << "the text was copied";
        EXPECT_EQ(text.capacity(), capacity);
    }
    // The other function returns a new string, so the caller's text keeps its placeholder even
    // when there is something to fill.
    std::string input = "Day {value=days}";
    EXPECT_EQ(TextReplacement::ReplaceStringPlaceHolders(input), "Day 12.4");
    EXPECT_EQ(input, "Day {value=days}") << "the input is never changed";
}

// --- content check --------------------------------------------------------------------------

TEST(PlaceholderCheck, FindsWhatTheFillerWouldWarnAboutAndTheDictionaryKeysRead) {
    struct Case {
        const char* text;
        Strings problems; // "{P}: what"
    };
    // Stands in for the item catalog. The check asks it about each item key, so no world has to be
    // built for this test.
    auto known = [](std::string_view item) { return item == "medkit"; };
    // The check reads the text alone, without values, deck or card, so the correct line passes
    // although nothing could be previewed here. Value names are case-sensitive, so Days is
    // unknown. A change before its value is reported for its position, and a direction outside the
    // six listed is named in the message.
    const Case cases[] = {
        {"Day {value=days,format=0}: {value=health,result=left} {dict=camp} {item=medkit}", {}},
        {"{valu=days}", {"{valu=days}: unknown keyword 'valu'"}},
        {"{}", {"{}: unknown keyword ''"}},
        {"{value=Days}", {"{value=Days}: unknown value 'Days'"}},
        {"{value}", {"{value}: 'value' names no value type"}},
        {"{change=left,value=health}",
         {"{change=left,value=health}: 'change' stands before any known 'value'"}},
        {"{value=health,result=west}",
         {"{value=health,result=west}: 'result' needs a direction (left, right, up, down, add0 "
          "or add1), not 'west'"}},
        {"{item=sword}", {"{item=sword}: unknown item 'sword'"}},
        {"{dict}", {"{dict}: 'dict' names no dictionary key"}},
        {"{value=days,format}", {"{value=days,format}: 'format' gives no pattern"}},
        {"no {placeholder\n} here", {}},
    };
    for (const Case& c : cases) {
        Strings found;
        // Joined into one string so that the placeholder, the message and their order are compared
        // together.
        for (const auto& p : TextReplacement::checkText(c.text, known).problems)
            found.push_back(p.placeholder + ": " + p.what);
        EXPECT_EQ(found, c.problems) << c.text;
    }
    auto keys = TextReplacement::checkText("{dict=camp} { dictionary = leader } {dict=camp}")
                    .dictionaryKeys;
    // Keys come in the order of the text, with the spaces around them removed and repeats kept.
    // Both spellings of the keyword count, so a caller that wants each key once has to sort that
    // out itself.
    EXPECT_EQ(keys, (Strings{"camp", "leader", "camp"}));
    // The second argument is left out, so there is nothing to ask about the item and its key is
    // accepted as it stands.
    EXPECT_TRUE(TextReplacement::checkText("{item=anything}").problems.empty())
        << "items are checked only against a catalog";
}
