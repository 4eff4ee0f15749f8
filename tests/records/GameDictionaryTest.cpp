// The game dictionary: reads of absent and empty entries, insertion order in the saved record,
// clearing, text forms, loading on first use and over a restart (a repeated or unreadable
// stored record included), one dictionary per running game, the unknown action, the traced
// changes, and the input field that stores what the player typed when the card goes.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "records/GameDictionary.hpp"
#include "records/GameDictionary_InputField.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using Map = GameDictionary::OrderedMap;

namespace {

// Reads the saved record as text, so the tests can compare what was written to the store
// separately from what the dictionary holds in memory.
std::string stored() {
    return SecurePlayerPrefs::GetString("GameDictionary");
}

// Runs act with a trace subscriber attached and folds the dictionary events into one string, in
// the order they arrive. Setting "a" to "1" and then clearing gives "set a=1;clear;". Other event
// types are ignored.
std::string traced(GameWorld& g, const std::function<void()>& act) {
    std::string out;
    int sink = g.world->subscribeTrace([&](const platform::Json& e) {
        std::string type = e["type"];
        if (type == "dictionary")
            out += "set " + e["key"].get<std::string>() + "=" + e["value"].get<std::string>() + ";";
        if (type == "dictionaryClear") out += "clear;";
    });
    act();
    // The subscriber holds a reference to the local out, so it has to be detached before this
    // function returns.
    g.world->unsubscribeTrace(sink);
    return out;
}

} // namespace

TEST(GameDictionary, AbsentAndEmptyEntriesReadAsTheEmptyText) {
    GameWorld g;
    GameDictionary::SetEntry("blank", "");
    struct Case {
        const char* key;
        bool contains;
        bool equalsEmpty;
    };
    // Both keys read as "" and equal "", so ContainsKey is what tells an entry that was never set
    // from one set to the empty text.
    for (Case c : {Case{"absent", false, true}, Case{"blank", true, true}}) {
        EXPECT_EQ(GameDictionary::ContainsKey(c.key), c.contains) << c.key;
        EXPECT_EQ(GameDictionary::EqualsValue(c.key, ""), c.equalsEmpty) << c.key;
        EXPECT_EQ(GameDictionary::GetValue(c.key), "") << c.key;
    }
    using T = GameDictionary::E_GameDictionaryConditionTypes;
    GameDictionary::SetEntry("camp", "Holdout");
    EXPECT_TRUE(GameDictionary::ConditionMet({T::equals, "camp", "Holdout"}));
    EXPECT_FALSE(GameDictionary::ConditionMet({T::equals, "camp", "holdout"}));
    // The contains condition looks at the key alone: "ignored" is not the value of "camp", yet the
    // condition is met.
    EXPECT_TRUE(GameDictionary::ConditionMet({T::contains, "camp", "ignored"}));
    // Unlike EqualsValue, which treats an absent key as equal to "", the contains condition fails
    // for it.
    EXPECT_FALSE(GameDictionary::ConditionMet({T::contains, "absent", ""}));
    // A condition type of 5 counts as not met, although "camp" does hold "Holdout".
    EXPECT_FALSE(GameDictionary::ConditionMet({static_cast<T>(5), "camp", "Holdout"}));
}

TEST(GameDictionary, SavesEveryChangeInTheOrderKeysWereFirstAdded) {
    GameWorld g;
    std::string trace = traced(g, [] {
        GameDictionary::SetEntry("a", "1");
        GameDictionary::SetEntry("b", "2");
        GameDictionary::SetEntry("a", "3");
    });
    // The third call changes "a" from 1 to 3 but leaves it ahead of "b", so an overwrite keeps the
    // place of the first insertion.
    EXPECT_EQ(stored(), R"({"pairs":[{"Key":"a","Value":"3"},{"Key":"b","Value":"2"}]})");
    EXPECT_EQ(trace, "set a=1;set b=2;set a=3;");
    EXPECT_TRUE(SecurePlayerPrefs::Verifies("GameDictionary"));
    trace = traced(g, [] { GameDictionary::StaticClear(); });
    // Clearing writes a record with an empty list of pairs; it does not remove the record.
    EXPECT_EQ(stored(), R"({"pairs":[]})");
    EXPECT_EQ(trace, "clear;");
}

TEST(GameDictionary, TextFormsListThePairsInOrder) {
    Map map;
    EXPECT_EQ(GameDictionary::C_DictWrapper(map).ToString(), "");
    map.set("a", "1");
    map.set("b", "2");
    EXPECT_EQ(GameDictionary::C_DictWrapper(map).ToString(), "{a,1}{b,2}");
    GameDictionary::C_KeyValueArray array;
    EXPECT_EQ(array.ToKeyValuePairs(map).ToString(), "{a,1}{b,2}");
    // This reads back the pairs that ToKeyValuePairs put into array one line earlier, so the two
    // checks depend on their order and together cover the round trip.
    EXPECT_EQ(GameDictionary::C_DictWrapper(array.ToDictionary()).ToString(), "{a,1}{b,2}");
}

// The dictionary lives as long as the running game, in the store across restarts, and each
// running game has its own.
TEST(GameDictionary, LoadsOnFirstUseAndOutlivesScenesAndRestarts) {
    // Held by pointer so that this game can be torn down completely before its successor is built
    // on the same store.
    auto g = std::make_unique<GameWorld>(HOLDOUT_TEST_FIXTURES "/world");
    // The record has to be in place before the first dictionary call, because that call is what
    // loads it.
    SecurePlayerPrefs::SetString("GameDictionary", R"({"pairs":[{"Key":"camp","Value":"Ash"}]})");
    EXPECT_EQ(GameDictionary::GetValue("camp"), "Ash") << "read from the store on first use";
    GameDictionary::SetEntry("leader", "Mara");
    {
        // A second game alive beside the first must not see its "camp" entry. Once this block
        // ends, dictionary calls reach the first game again, as the check for "leader" relies on.
        GameWorld other;
        EXPECT_FALSE(GameDictionary::ContainsKey("camp")) << "another running game";
    }
    ASSERT_TRUE(g->world->loadScene("Main"));
    EXPECT_EQ(GameDictionary::GetValue("leader"), "Mara") << "a scene load keeps it";
    g->world->shutdown();
    // The store is taken out after shutdown and before the world is destroyed, then handed to the
    // next game, which stands in for a restart.
    auto store = g->world->releasePrefs();
    g.reset();
    GameWorld next(HOLDOUT_TEST_FIXTURES "/world", std::move(store));
    // Two entries survive: "camp" from the seeded record and "leader", which was set while the
    // game ran.
    EXPECT_EQ(GameDictionary::entries().size(), 2u);
    EXPECT_EQ(GameDictionary::GetValue("leader"), "Mara");
}

TEST(GameDictionary, StoredRecordsWithRepeatedKeysOrUnreadablePartsLoadWhatTheyCan) {
    struct Case {
        const char* name;
        const char* record;
        const char* entries; // the wrapper's text form after loading
        bool warned;
    };
    // A repeated key is merged without a warning: a=1, b=2, a=3 loads as {a,3}{b,2}. Text that
    // cannot be parsed gives an empty dictionary, while a bad element such as 7 costs just itself
    // and the pair before it is kept. Both of these warn once.
    const Case cases[] = {
        {"repeated key: first place, last value",
         R"({"pairs":[{"Key":"a","Value":"1"},{"Key":"b","Value":"2"},{"Key":"a","Value":"3"}]})",
         "{a,3}{b,2}", false},
        {"not JSON", R"({"pairs":[{"Key":)", "", true},
        {"a pair of the wrong kind", R"({"pairs":[{"Key":"a","Value":"1"}, 7]})", "{a,1}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case starts with its own dictionary and log, so the warning count
        // belongs to one record.
        GameWorld g;
        SecurePlayerPrefs::SetString("GameDictionary", c.record);
        GameDictionary::load();
        EXPECT_EQ(GameDictionary::C_DictWrapper(GameDictionary::entries()).ToString(), c.entries);
        EXPECT_EQ(g.log().count(platform::LogLevel::warning), c.warned ? 1u : 0u);
    }
}

TEST(GameDictionary, ChangesOfCardsSetTheirKeyAndAnUnknownActionIsRefused) {
    GameWorld g;
    GameDictionary::executeDictionaryResult({GameDictionary::E_DictionaryAction::set, "k", "v"});
    EXPECT_EQ(GameDictionary::GetValue("k"), "v");
    // Action 4 must leave "k" at "v" and report the number in the log, so a bad card setting shows
    // up without changing the entry.
    GameDictionary::executeDictionaryResult(
        {static_cast<GameDictionary::E_DictionaryAction>(4), "k", "other"});
    EXPECT_EQ(GameDictionary::GetValue("k"), "v");
    EXPECT_TRUE(
        g.log().contains("The game dictionary action '4' is unknown and can not be executed."));
}

TEST(GameDictionary, ClearIsBindableForDesignerLists) {
    GameWorld g;
    GameDictionary::SetEntry("k", "v");
    // The button's call names an object path, a component type and a method. A click therefore has
    // to reach Clear through the binding, and the component then empties the same dictionary that
    // the static calls use.
    auto* go = g.build(R"({"name": "Dictionary", "components": [{"type": "GameDictionary"}],
        "children": [{"name": "Button", "components": [{"type": "Button",
            "onClick": [{"call": "/Dictionary#GameDictionary.Clear"}]}]}]})");
    ASSERT_NE(go, nullptr);
    go->find("Button")->getComponent<platform::Button>()->click();
    EXPECT_EQ(GameDictionary::entries().size(), 0u);
    EXPECT_EQ(stored(), R"({"pairs":[]})");
}

// --- the input field ------------------------------------------------------------------------

namespace {

// A deck and a card carrying an input field whose typed text goes to "camp".
struct InputScene {
    explicit InputScene(bool allowEmpty) {
        g.build(R"({"name": "Deck", "components": [{"type": "CardStack"}]})");
        card = g.build(std::string(R"({"name": "Card", "components": [
            {"type": "Text"}, {"type": "InputField", "textComponent": "/Card#Text"},
            {"type": "GameDictionary_InputField", "DictionaryKey": "camp", "allowEmptyString": )") +
                       (allowEmpty ? "true" : "false") + "}]}");
        g.frames(1); // the field subscribes before its first frame
    }
    void type(const std::string& text) {
        card->getComponent<platform::InputField>()->setText(text);
    }
    // Raises the event without destroying the card, so the field stays alive and can be notified
    // again or asked to save directly.
    void cardGoes() { CardStack::instance()->OnCardDestroy.notify(); }

    GameWorld g;
    platform::GameObject* card = nullptr;
};

} // namespace

TEST(GameDictionaryInputField, StoresTheTypedTextOnceWhenTheCardGoes) {
    InputScene s(false);
    s.type("{value=days}");
    EXPECT_FALSE(GameDictionary::ContainsKey("camp")) << "nothing before the card goes";
    s.cardGoes();
    // The placeholder goes into the dictionary unresolved, braces included.
    EXPECT_EQ(GameDictionary::GetValue("camp"), "{value=days}") << "stored as typed";
    s.type("Second");
    s.cardGoes();
    EXPECT_EQ(GameDictionary::GetValue("camp"), "{value=days}") << "at most once on that path";
    // The limit of one store applies to the card event. A direct Save still writes the current
    // text, here "Second", and reports success.
    EXPECT_TRUE(s.card->getComponent<GameDictionary_InputField>()->Save());
    EXPECT_EQ(GameDictionary::GetValue("camp"), "Second");
}

TEST(GameDictionaryInputField, AnEmptyFieldStoresOnlyWhenEmptyTextIsAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        InputScene s(allowed);
        s.cardGoes();
        EXPECT_EQ(GameDictionary::ContainsKey("camp"), allowed);
        // Both runs read "", whether the key is absent or holds the empty text, so the ContainsKey
        // check above carries the difference.
        EXPECT_EQ(GameDictionary::GetValue("camp"), "");
    }
}

TEST(GameDictionaryInputField, AFieldDestroyedBeforeTheCardGoesIsNoLongerCalled) {
    // Empty text is allowed here on purpose: if the destroyed field were still called, it would
    // store "" and the key would appear.
    InputScene s(true);
    s.card->destroy();
    // The frame lets the destruction take effect before the event is raised; card must not be used
    // after it.
    s.g.frames(1);
    s.cardGoes();
    EXPECT_FALSE(GameDictionary::ContainsKey("camp"));
    EXPECT_TRUE(CardStack::instance()->OnCardDestroy.empty());
}

TEST(GameDictionaryInputField, WithoutAnInputFieldItSaysSoAndStoresNothing) {
    GameWorld g;
    // No DictionaryKey is given, so the message below names the component's default key, "NewKey".
    auto* go =
        g.build(R"({"name": "Lonely", "components": [{"type": "GameDictionary_InputField"}]})");
    g.frames(1);
    EXPECT_TRUE(g.log().contains("GameDictionary_InputField: '/Lonely' has no InputField; nothing "
                                 "will be stored under 'NewKey'."));
    EXPECT_FALSE(go->getComponent<GameDictionary_InputField>()->Save());
}
