// The inventory: its catalog, adding past the maximum and below zero with the order of the item
// and category events, setting and consuming, the queue of new-item popups, the saved record
// across a restart (also with an entry whose item is gone, and a record that cannot be read),
// the detail panel, item changes from card results and the change component, item conditions,
// and the transcript events. The fixture content holds the items ammo, flare, medkit and seeds.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/ui/Text.hpp"
#include "records/Inventory.hpp"
#include "records/InventoryItem.hpp"
#include "records/Inventory_ChangeItem.hpp"
#include "records/Inventory_UIItem.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using Journal = std::vector<std::string>;
using Event = Inventory::E_ItemEventType;

namespace {

// The same content folder as the list tests use, so a change to an item asset there can affect
// both.
const std::string fixtures = HOLDOUT_TEST_FIXTURES "/inventory";

// An event configuration entry that records "<label>" on the inventory's probe.
std::string recording(const std::string& kind, const std::string& key, const std::string& event,
                      const std::string& label) {
    // `kind` is the JSON field that names the target, "item" or "category". The call goes to the
    // Probe on a root object named Inventory, so the configuration works just in a scene that
    // builds one, as InventoryScene does.
    return R"({"eventType": ")" + event + R"(", ")" + kind + R"(": ")" + key +
           R"(", "OnEvent": [{"call": "/Inventory#Probe.record", "arg": ")" + label + R"("}]})";
}

// Every item and category event of the medkit (medicine) and seeds (provisions) recorded as
// "<key or category>:<event>", the inventory's OnInventoryChange as "changed".
std::string allEvents() {
    // Four events for two items and two categories give eight entries in each list. Every label
    // names its key and event, such as "medkit:increased", so the journal shows both which events
    // ran and in what order.
    std::string items, categories;
    for (const char* e : {"consumed", "increased", "decreased", "itemsOverMax"}) {
        for (const char* key : {"medkit", "seeds"})
            items +=
                (items.empty() ? "" : ", ") + recording("item", key, e, std::string(key) + ":" + e);
        for (const char* category : {"medicine", "provisions"})
            categories += (categories.empty() ? "" : ", ") +
                          recording("category", category, e, std::string(category) + ":" + e);
    }
    // The result is two JSON fields without braces or an outer comma, the form InventoryScene
    // expects.
    return R"("ItemEvents": [)" + items + R"(], "CategoryEvents": [)" + categories + "]";
}

// Values (name, health), parents for the panels, and an inventory with `fields` (no braces).
class InventoryScene {
public:
    // The store is handed to the world before anything is built, so an inventory that wakes in it
    // finds the record saved by an earlier world.
    explicit InventoryScene(const std::string& fields = allEvents(),
                            std::unique_ptr<platform::PreferenceStore> store = nullptr)
        : g(fixtures, std::move(store)) {
        // Health is fixed at 50 by equal random limits. These two are the scene's only value
        // scripts, which the condition test uses to ask for a value that has none.
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "name", "components": [{"type": "ValueScript", "valueType": "name"}]},
            {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]}]})");
        // The roots that the paths "/Detail" and "/Popups" in the tests' fields refer to.
        g.build(R"({"name": "Detail", "components": [{"type": "RectTransform"}]})");
        g.build(R"({"name": "Popups", "components": [{"type": "RectTransform"}]})");
        // `fields` stands between two commas, so it must hold at least one field and must neither
        // start nor end with a comma. The Probe's label "inv" is the prefix that events() looks
        // for.
        g.build(
            R"({"name": "Inventory", "components": [{"type": "Probe", "label": "inv"},
            {"type": "Inventory", )" +
            fields +
            R"(, "OnInventoryChange": [{"call": "/Inventory#Probe.record", "arg": "changed"}]}]})");
        inventory = Inventory::instance();
        g.frames(1);
        // The journal is shared by all probes and outlives a scene, so lines from the setup and
        // from earlier scenes have to go before a test compares it. Building a second scene
        // therefore also empties the journal for the first.
        Probe::journal().clear();
        g.log().clear();
    }

    InventoryItem* item(const std::string& key) {
        return platform::AssetCatalog<InventoryItem>::of(*g.world).find(key);
    }
    int count(const std::string& key) { return inventory->GetItemCount(key); }
    // The journal of events, without the inventory's own lifecycle lines.
    Journal events() {
        // A line "inv:medkit:increased" becomes "medkit:increased"; lines without the prefix are
        // dropped.
        Journal out;
        for (const std::string& line : Probe::journal())
            if (line.rfind("inv:", 0) == 0) out.push_back(line.substr(4));
        return out;
    }
    // Gives the raw saved text, so tests can check field names and their order and not just the
    // loaded values.
    std::string saved() { return SecurePlayerPrefs::GetString("Inventory"); }

    // Declared before the pointer because the inventory lives in this world and goes with it.
    GameWorld g;
    Inventory* inventory = nullptr;
};

// A fragment to pass as `fields`, alone or after another one and a comma. The half second of
// panelActiveTime sets how many frames the popup tests have to wait.
const std::string popups =
    R"("itemUpdateView": {"newItemPanel_Template": "popup", "newitempanel_Parent": "/Popups",
    "panelActiveTime": 0.5})";

} // namespace

// --- the catalog ----------------------------------------------------------------------------

TEST(InventoryCatalog, HoldsEveryItemAssetInNameOrderWithItsFields) {
    InventoryScene s;
    std::vector<std::string> keys;
    for (const auto& item : s.inventory->catalog)
        keys.push_back(item->key());
    // The order matters beyond this check, since the terms below are read by position.
    EXPECT_EQ(keys, (std::vector<std::string>{"ammo", "flare", "medkit", "seeds"}));
    const InventoryItem* medkit = s.item("medkit");
    ASSERT_TRUE(medkit);
    EXPECT_EQ(medkit->itemName, "item_medkit");
    EXPECT_EQ(medkit->maxItems, 99) << "absent fields keep their defaults";
    EXPECT_EQ(medkit->category, ItemDefinitions::E_ItemCategory::medicine);
    EXPECT_EQ(medkit->detailItemOverridePanel.name(), "medkit_panel");
    EXPECT_EQ(medkit->consumeConditions.conditions.size(), 1u);
    // The inventory's catalog links to the same asset object, and an unknown key gives null
    // instead of an error.
    EXPECT_EQ(s.inventory->GetItemFromCatalogByKey("medkit"), medkit);
    EXPECT_EQ(s.inventory->GetItemFromCatalogByKey("lantern"), nullptr);
    const std::vector<std::string> terms = s.inventory->getTranslatableTerms();
    // Four items with three terms each make 12. Medkit is third in name order, so its terms are at
    // 6, 7 and 8: the name, the description and the label of the consume button.
    ASSERT_EQ(terms.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(terms.begin() + 6, terms.begin() + 9),
              (std::vector<std::string>{"item_medkit", "item_medkit_text", "Use"}));
    EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 0u);
}

// --- adding and removing --------------------------------------------------------------------

TEST(InventoryAdd, PastTheMaximumCapsThenFiresOverMaxAndIncreasedItemFirst) {
    InventoryScene s(allEvents() + ", " + popups);
    // The first addition puts 97 in the record, two below the maximum of 99.
    s.inventory->AddItemAmount(s.item("medkit"), 97);
    // Without this wait the second popup would queue behind the first, and the lookup below would
    // find the panel that shows 97.
    s.g.frames(60); // the popup of the 97 comes and goes
    Probe::journal().clear();
    // 97 + 5 would be 102, so the amount is cut to 99.
    s.inventory->AddItemAmount(s.item("medkit"), 5);
    EXPECT_EQ(s.count("medkit"), 99);
    // Going over the maximum is told before the increase, the item's event comes before its
    // category's, and the general change notice is last.
    EXPECT_EQ(s.events(), (Journal{"medkit:itemsOverMax", "medicine:itemsOverMax",
                                   "medkit:increased", "medicine:increased", "changed"}));
    // The popup shows what was added, not what is held.
    platform::GameObject* popup = s.g.world->find("/Popups/Popup");
    ASSERT_TRUE(popup);
    // The popup gives the requested 5, not the 2 that still fitted and not the 99 held.
    EXPECT_EQ(popup->find("Amount")->getComponent<platform::Text>()->text, "5");
    EXPECT_EQ(popup->find("Name")->getComponent<platform::Text>()->text, "item_medkit");
}

TEST(InventoryAdd, TheFirstAdditionIsNotCapped) {
    InventoryScene s;
    // The cap applies when an existing entry grows. A new entry takes its amount as given, so 150
    // stays although the maximum is 99, and no itemsOverMax event fires.
    s.inventory->AddItemAmount(s.item("medkit"), 150);
    EXPECT_EQ(s.count("medkit"), 150);
    EXPECT_EQ(s.events(), (Journal{"medkit:increased", "medicine:increased", "changed"}));
}

// Each case starts from `held` medkits and changes them by an addition (or sets them); every
// change notifies and saves, whether or not an item event fires.
TEST(InventoryAdd, LosingAndSettingFireOnlyTheEventsOfARealChange) {
    // `amount` is a difference when `set` is false and the new total when it is true; `after` is
    // the count expected in the end.
    struct Case {
        const char* name;
        int held;
        bool set;
        int amount;
        int after;
        Journal events;
    } cases[] = {
        {"-3 of 2 leaves the record",
         2,
         false,
         -3,
         0,
         {"medkit:decreased", "medicine:decreased", "changed"}},
        {"-1 of none", 0, false, -1, 0, {"changed"}},
        {"set to what is held", 4, true, 4, 4, {"changed"}},
        {"set lower", 4, true, 1, 1, {"medkit:decreased", "medicine:decreased", "changed"}},
        {"set to 0", 4, true, 0, 0, {"medkit:decreased", "medicine:decreased", "changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryScene s;
        // A case that holds 0 must start without an entry, so nothing is added for it.
        if (c.held) s.inventory->AddItemAmount(s.item("medkit"), c.held);
        // The events of the preparing addition are dropped, leaving just those of the change under
        // test.
        Probe::journal().clear();
        // A marker in place of the saved record: if it is still there after the change, nothing
        // was saved. This also proves the save in cases where the amount stays the same.
        SecurePlayerPrefs::SetString("Inventory", "stale");
        if (c.set)
            s.inventory->SetItemAmount(s.item("medkit"), c.amount);
        else
            s.inventory->AddItemAmount(s.item("medkit"), c.amount);
        EXPECT_EQ(s.count("medkit"), c.after);
        // GetItemCount gives 0 both for a missing entry and for one that holds 0, so the entry
        // itself is looked up as well.
        EXPECT_EQ(s.inventory->GetItemByKey("medkit") != nullptr, c.after > 0)
            << "an entry at 0 leaves the record";
        EXPECT_EQ(s.events(), c.events);
        EXPECT_NE(s.saved(), "stale") << "saved";
    }
}

TEST(InventoryAdd, AmountsSaturateInsteadOfWrappingAround) {
    InventoryScene s;
    // A first addition is not capped, so the whole amount is held and the sums below really come
    // close to the limits of int.
    s.inventory->AddItemAmount(s.item("ammo"), 2147483000);
    s.inventory->AddItemAmount(s.item("ammo"), -2147483000);
    s.inventory->AddItemAmount(s.item("ammo"), -2147483000); // nothing held: a new entry, removed
    EXPECT_EQ(s.count("ammo"), 0);
    s.inventory->AddItemAmount(s.item("seeds"), 2147483000);
    // The difference between the new and the held amount is -4294966000, which does not fit in a
    // 32-bit int. Wrapped around it would look like a small change; the result must be 0.
    s.inventory->SetItemAmount(s.item("seeds"), -2147483000);
    EXPECT_EQ(s.count("seeds"), 0);
}

TEST(InventoryAdd, ChangesWithoutAnItemAreRefusedWithAnError) {
    InventoryScene s;
    s.inventory->AddItemAmount(nullptr, 1);
    s.inventory->SetItemAmount(nullptr, 1);
    s.inventory->ConsumeItem(nullptr);
    // One error for each of the three calls, and none of them may leave an entry or fire an event,
    // not even the change notice.
    EXPECT_EQ(s.g.log().countOf("An inventory change names no item; nothing was changed."), 3u);
    EXPECT_TRUE(s.inventory->inventory.items.empty());
    EXPECT_TRUE(s.events().empty());
}

// --- consuming ------------------------------------------------------------------------------

TEST(InventoryConsume, OneLessThenConsumedEventsThenAfterAnyConsume) {
    InventoryScene s(
        allEvents() +
        R"(, "AfterAnyItemConsume": [{"call": "/Inventory#Probe.record", "arg": "after"}])");
    s.inventory->AddItemAmount(s.item("seeds"), 2);
    Probe::journal().clear();
    s.inventory->ConsumeItem(s.item("seeds"));
    EXPECT_EQ(s.count("seeds"), 1);
    // The consumption runs as a loss of one first, with its events and the change notice. Only
    // then come the consumed events, and AfterAnyItemConsume closes the sequence, so its listeners
    // already see the new amount.
    EXPECT_EQ(s.events(), (Journal{"seeds:decreased", "provisions:decreased", "changed",
                                   "seeds:consumed", "provisions:consumed", "after"}));
    // An item not held: its consumed events fire all the same, and no entry is left.
    Probe::journal().clear();
    // Nothing is held, so the amount does not really change and no decreased event fires. The
    // change notice and the consumed events still do, and the passing entry at 0 is removed.
    s.inventory->ConsumeItem(s.item("medkit"));
    EXPECT_EQ(s.events(), (Journal{"changed", "medkit:consumed", "medicine:consumed", "after"}));
    EXPECT_EQ(s.inventory->GetItemByKey("medkit"), nullptr);
}

// --- the event configuration ----------------------------------------------------------------

TEST(InventoryEvents, TwiceConfiguredEventsBothRunAndVerboseDebugTellsMissingOrDuplicateOnes) {
    // The same event is configured twice for the medkit and not at all for its category, so one
    // addition produces both kinds of warning: 2 events for the item and 0 for the category.
    InventoryScene s(R"("verboseDebug": true, "ItemEvents": [)" +
                     recording("item", "medkit", "increased", "one") + ", " +
                     recording("item", "medkit", "increased", "two") + "]");
    s.inventory->AddItemAmount(s.item("medkit"), 1);
    // Both entries run, in the order they are configured.
    EXPECT_EQ(s.events(), (Journal{"one", "two", "changed"}));
    EXPECT_TRUE(s.g.log().contains("Add 1x 'medkit'."));
    EXPECT_TRUE(s.g.log().contains(
        "There is a possibility for missing/duplicate events for the event 'increased' "
        "of item 'medkit': There were 2 events excuted."));
    EXPECT_TRUE(s.g.log().contains(
        "There is a possibility for missing/duplicate events for the event 'increased' "
        "of category 'medicine': There were 0 events excuted."));
    // No events are configured here either, but without verboseDebug their absence is not
    // reported. The scene has its own world and log, so the messages above are not counted.
    InventoryScene quiet(R"("ItemEvents": [])");
    quiet.inventory->AddItemAmount(quiet.item("medkit"), 1);
    EXPECT_EQ(quiet.g.log().entries().size(), 1u) << "only the popup warning without verboseDebug";
}

// --- new-item popups ------------------------------------------------------------------------

TEST(InventoryPopups, AdditionsOfOneFrameShowOneAfterTheOther) {
    InventoryScene s(popups);
    std::vector<std::pair<std::int64_t, std::string>> shown;
    // The trace gives the frame and content of each popup, which is more exact than looking for
    // the panel after every frame.
    s.g.world->subscribeTrace([&](const platform::Json& e) {
        if (e["type"] == "newItemPanel")
            shown.emplace_back(e["frame"].get<std::int64_t>(),
                               e["item"].get<std::string>() + " " +
                                   std::to_string(e["amount"].get<int>()));
    });
    // Taken before the additions, so the first popup must have appeared in this very frame, within
    // the call that added the item.
    const std::int64_t start = s.g.world->frame();
    s.inventory->AddItemAmount(s.item("medkit"), 1);
    s.inventory->AddItemAmount(s.item("seeds"), 3);
    // The first task shows its request at once; the second waits for the lock.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(start, std::string("medkit 1")));
    EXPECT_TRUE(s.g.world->find("/Popups/Popup"));
    // Long enough for the first popup to end and the second to appear.
    s.g.frames(60);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].second, "seeds 3");
    // Half a second of popup, its removal, a frame between tasks.
    EXPECT_GE(shown[1].first - shown[0].first, 30);
    EXPECT_LE(shown[1].first - shown[0].first, 34);
    s.g.frames(60);
    EXPECT_FALSE(s.g.world->find("/Popups/Popup")) << "every popup is gone again";
    // A lock that stayed set would keep every later popup waiting.
    EXPECT_FALSE(s.inventory->itemUpdateView.lockedForShowing);
    // Losing items shows nothing.
    s.inventory->AddItemAmount(s.item("seeds"), -1);
    s.g.frames(2);
    // Still two, so the loss queued no popup.
    EXPECT_EQ(shown.size(), 2u);
}

TEST(InventoryPopups, APanelThatCannotShowTheItemIsToldAndTheQueueGoesOn) {
    InventoryScene s(
        R"("itemUpdateView": {"newItemPanel_Template": "plain", "newitempanel_Parent": "/Popups"})");
    // The template "plain" has no Inventory_UIItem. Two messages result, one about the spawned
    // prefab and one that names the item whose popup failed.
    s.inventory->AddItemAmount(s.item("seeds"), 1);
    EXPECT_TRUE(s.g.log().contains("The 'Inventory_UIItem' script is missing at the spawned prefab "
                                   "'plain'. The panel can't be shown."));
    EXPECT_TRUE(s.g.log().contains(
        "The 'New Item Panel' for the inventory item 'Seeds' could not be created."));
    s.g.frames(3);
    // A failed popup must give up the lock as well, or it would block those queued after it.
    EXPECT_FALSE(s.inventory->itemUpdateView.lockedForShowing);
}

// --- the saved record -----------------------------------------------------------------------

TEST(InventoryRecord, IsSavedAsTheDeclaredFieldsAndLoadedAfterARestart) {
    // Declared outside the block so that it survives the first world and can be passed to the
    // second, which stands for a restart.
    std::unique_ptr<platform::PreferenceStore> store;
    {
        InventoryScene s;
        s.inventory->AddItemAmount(s.item("seeds"), 3);
        s.inventory->AddItemAmount(s.item("medkit"), 1);
        // Entries are saved in the order they were added, and the link to the asset is written as
        // its key. The text is compared exactly, so a renamed or reordered field fails here.
        EXPECT_EQ(
            s.saved(),
            R"({"items":[{"itemKey":"seeds","item":"seeds","amount":3,"loadedFromCatalog":true},)"
            R"({"itemKey":"medkit","item":"medkit","amount":1,"loadedFromCatalog":true}]})");
        // The store has to be taken out before the block ends, as the world is destroyed there.
        store = s.g.world->releasePrefs();
    }
    InventoryScene next(allEvents(), std::move(store));
    EXPECT_EQ(next.count("seeds"), 3);
    EXPECT_EQ(next.count("medkit"), 1);
    // The loaded entry is linked to the asset of the new world, found again by key.
    EXPECT_EQ(next.inventory->GetItemByKey("medkit")->item.get(), next.item("medkit"));
    next.inventory->DeleteInventory();
    // Deleting saves an empty list instead of removing the record, and just the change notice
    // fires, with no decreased events for the items lost.
    EXPECT_EQ(next.saved(), R"({"items":[]})");
    EXPECT_EQ(next.events(), Journal{"changed"});
}

TEST(InventoryRecord, AnEntryOfAnItemNoLongerShippedStaysSavedButIsSeenNowhere) {
    std::unique_ptr<platform::PreferenceStore> store;
    {
        // This world has no inventory; it serves to write a record into a store that the next
        // world starts with.
        GameWorld g(fixtures, nullptr);
        // The first entry links its item by an object with a number instead of a key, and its item
        // is not in the catalog. The second has neither a link nor a loadedFromCatalog field, so
        // it can be resolved by itemKey alone.
        SecurePlayerPrefs::SetString(
            "Inventory", R"({"items":[{"itemKey":"lantern","item":{"instanceID":-1204},)"
                         R"("amount":2,"loadedFromCatalog":true},)"
                         R"({"itemKey":"ammo","amount":4}]})");
        store = g.world->releasePrefs();
    }
    InventoryScene s(allEvents(), std::move(store));
    EXPECT_EQ(s.g.log().entries().size(), 0u)
        << "another serialiser's form of the link reads as none";
    ASSERT_EQ(s.inventory->inventory.items.size(), 2u);
    // The flag is worked out anew on loading: lantern was saved with true and becomes false, while
    // ammo had no flag and becomes true.
    EXPECT_FALSE(s.inventory->inventory.items[0]->loadedFromCatalog);
    EXPECT_TRUE(s.inventory->inventory.items[1]->loadedFromCatalog);
    // Two lanterns are stored, but without a catalog item they count as none for callers.
    EXPECT_EQ(s.count("lantern"), 0);
    EXPECT_EQ(s.inventory->GetItemByKey("lantern"), nullptr);
    EXPECT_EQ(s.count("ammo"), 4);
    s.inventory->AddItemAmount(s.item("ammo"), 1);
    // The unlinked entry is written back with its amount of 2 and its place in the list, now with
    // a null link. Dropping it on load would lose it for good at the next save.
    EXPECT_EQ(s.saved(),
              R"({"items":[{"itemKey":"lantern","item":null,"amount":2,"loadedFromCatalog":false},)"
              R"({"itemKey":"ammo","item":"ammo","amount":5,"loadedFromCatalog":true}]})");
}

TEST(InventoryRecord, ARecordThatCannotBeReadIsToldAndThePlayGoesOn) {
    // The first text is not JSON at all. The second is valid JSON whose entries have the wrong
    // shape: a null, a number, and an amount given as text.
    for (const char* text :
         {"not json", R"({"items": [null, 3, {"itemKey": "seeds", "amount": "x"}]})"}) {
        SCOPED_TRACE(text);
        std::unique_ptr<platform::PreferenceStore> store;
        {
            GameWorld g(fixtures, nullptr);
            SecurePlayerPrefs::SetString("Inventory", text);
            store = g.world->releasePrefs();
        }
        // Built without InventoryScene, which clears the log at the end of its setup and would
        // drop the warning counted below.
        GameWorld g(fixtures, std::move(store));
        g.build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})");
        Inventory* inventory = Inventory::instance();
        ASSERT_TRUE(inventory);
        // One warning for the whole record, even where several of its entries are bad.
        EXPECT_EQ(g.log().count(platform::LogLevel::warning), 1u);
        // Code that walks the list uses its entries directly, so a null left over from loading
        // would be followed later.
        for (const auto& entry : inventory->inventory.items)
            EXPECT_TRUE(entry) << "no empty entry is kept";
        inventory->AddItemAmount(platform::AssetCatalog<InventoryItem>::of(*g.world).find("seeds"),
                                 1);
        // At least 1 rather than exactly 1, as the test does not fix what becomes of the seeds
        // entry with the unreadable amount.
        EXPECT_GE(inventory->GetItemCount("seeds"), 1);
    }
}

TEST(InventoryRecord, AChangeBeforeTheInventoryIsLoadedIsLostWithAnError) {
    GameWorld g(fixtures);
    // Built inactive: it has not woken, so it has loaded nothing.
    platform::GameObject* object =
        g.build(R"({"name": "Inventory", "active": false, "components": [{"type": "Inventory"}]})");
    // Taken from the object itself, since this inventory has not woken.
    Inventory* inventory = object->getComponent<Inventory>();
    inventory->AddItemAmount(platform::AssetCatalog<InventoryItem>::of(*g.world).find("seeds"), 1);
    EXPECT_TRUE(
        g.log().contains("Inventor can not be altered bevore it is loaded. Your change is lost."));
    // The refused change must not save either: a save before loading would replace a stored record
    // with an empty or partial one.
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("Inventory"));
}

// --- the detail panel -----------------------------------------------------------------------

TEST(InventoryDetail, SelectingShowsTheItemsOwnOrTheDefaultPanelAndConsumingClosesIt) {
    InventoryScene s(
        R"("itemDetailView": {"detailViewPanel_Template": "panel", "detailViewPanel_Parent": "/Detail"})");
    s.inventory->AddItemAmount(s.item("medkit"), 2);
    s.inventory->AddItemAmount(s.item("seeds"), 2);
    // The medkit names an override panel, so that is spawned in place of the configured default.
    s.inventory->SelectItem(s.inventory->GetItemByKey("medkit"));
    platform::GameObject* own = s.g.world->find("/Detail/MedkitPanel");
    ASSERT_TRUE(own) << "the medkit's own panel";
    EXPECT_EQ(own->find("Amount")->getComponent<platform::Text>()->text, "2");
    s.inventory->SelectItem(s.inventory->GetItemByKey("seeds"));
    // Removal takes effect for alive() at once, though the object can still be asked until the
    // frame has passed.
    EXPECT_FALSE(own->alive()) << "the earlier panel goes";
    platform::GameObject* panel = s.inventory->itemDetailView.spawnedDetailViewPanel.get();
    ASSERT_TRUE(panel);
    // Seeds use the template from itemDetailView, which shows that the medkit's override did not
    // stick.
    EXPECT_EQ(panel->name, "Panel");
    EXPECT_EQ(panel->find("Name")->getComponent<platform::Text>()->text, "Seeds");
    EXPECT_EQ(s.inventory->itemDetailView.selectedElement, s.inventory->GetItemByKey("seeds"));
    // One of the two seeds is left, so the panel closes because of the consumption and not because
    // the entry is gone.
    s.inventory->ConsumeItem(s.item("seeds"));
    EXPECT_FALSE(panel->alive()) << "consuming closes the panel";
    // The children are counted after a frame, when both removed panels have left their parent.
    s.g.frames(1);
    EXPECT_EQ(s.g.world->find("/Detail")->childCount(), 0u);
}

// --- item changes ---------------------------------------------------------------------------

TEST(InventoryChanges, CardResultsAndTheChangeComponentAddAndSetItems) {
    InventoryScene s;
    // Both amounts are always filled in, so a case can show that the one not belonging to its type
    // is ignored.
    auto change = [&](Inventory_ChangeItem::E_ItemModificationType type, const char* key, int add,
                      int set) {
        Inventory_ChangeItem::itemModifier m;
        m.modificationType = type;
        m.item = platform::AssetRef<InventoryItem>(s.item(key));
        m.itemAmountAdd = add;
        m.itemAmountSet = set;
        return m;
    };
    using M = Inventory_ChangeItem::E_ItemModificationType;
    std::vector<EventScript::C_AdditionalModifiers> extras(2);
    extras[0].itemChange = change(M::add, "ammo", 5, 0);
    // The add amount of 99 is a decoy: a set change must give 7, not 99 or 106.
    extras[1].itemChange = change(M::set, "seeds", 99, 7);
    EventScript::executeExtraChanges(extras);
    EXPECT_EQ(s.count("ammo"), 5);
    EXPECT_EQ(s.count("seeds"), 7);

    // The first change gives neither a type nor an amount and so relies on the defaults, which add
    // 1. With the 5 ammo held from before, the list leads to 5 + 1 - 2 = 4.
    auto* component =
        s.g.build(
               R"({"name": "Kit", "components": [{"type": "Inventory_ChangeItem", "itemChanges": [
        {"item": "ammo"}, {"modificationType": "set", "item": "medkit", "itemAmountSet": 2},
        {"item": "ammo", "itemAmountAdd": -2}]}]})")
            ->getComponent<Inventory_ChangeItem>();
    ASSERT_TRUE(component);
    component->AddItems();
    EXPECT_EQ(s.count("ammo"), 4);
    EXPECT_EQ(s.count("medkit"), 2);
    s.g.log().clear();
    // The cast makes a type outside the named ones. It is reported by its number, and the ammo
    // stays at 4.
    Inventory_ChangeItem::executeItemChange(change(static_cast<M>(5), "ammo", 1, 0));
    EXPECT_TRUE(s.g.log().contains("The Item modification type '5' is unknown."));
    EXPECT_EQ(s.count("ammo"), 4);
}

TEST(InventoryChanges, AnItemReferenceThatNamesNoItemIsAContentErrorAtItsField) {
    GameWorld g(fixtures);
    g.build(R"({"name": "Kit", "components": [{"type": "Inventory_ChangeItem", "itemChanges": [
        {"item": "ammo"}, {"item": "lantern"}]}]})");
    // The message gives the path to the second list entry, index 1, and the asset file that was
    // looked for, so an author of content can find the mistake.
    EXPECT_TRUE(g.log().contains("test: /components/0/itemChanges/1/item: no items asset 'lantern' "
                                 "(assets/items/lantern.json)"));
    // Just one error, since the reference to ammo in the entry before it resolves.
    EXPECT_EQ(g.log().count(platform::LogLevel::error), 1u);
}

// --- item conditions ------------------------------------------------------------------------

TEST(InventoryConditions, CountComparedByEachCompareType) {
    InventoryScene s;
    s.inventory->AddItemAmount(s.item("ammo"), 2);
    s.g.log().clear(); // the popup that has no panel here
    using Cmp = Condition::E_ItemCompareType;
    // Two ammo and no seeds are held. The cases sit at the boundaries: 2 is neither greater nor
    // less than 2, and an item that is not held compares as 0.
    struct Case {
        const char* key;
        Cmp compare;
        int value;
        bool met;
    } cases[] = {
        {"ammo", Cmp::greaterThan, 1, true},   {"ammo", Cmp::greaterThan, 2, false},
        {"ammo", Cmp::equals, 2, true},        {"ammo", Cmp::equals, 1, false},
        {"ammo", Cmp::lessThan, 3, true},      {"ammo", Cmp::lessThan, 2, false},
        {"seeds", Cmp::greaterThan, 0, false}, {"seeds", Cmp::equals, 0, true},
        {"seeds", Cmp::lessThan, 1, true},
    };
    for (const Case& c : cases) {
        Condition cond;
        cond.type = Condition::E_ConditionType::items;
        cond.item = platform::AssetRef<InventoryItem>(s.item(c.key));
        cond.itemCompareType = c.compare;
        cond.itemCmpValue = c.value;
        EXPECT_EQ(valueManager::instance()->getConditionMet(cond), c.met)
            << c.key << " " << platform::enumText(c.compare) << " " << c.value;
    }
    // One held is enough for "greater than 0", but the condition still needs a script of its value.
    Condition any;
    // Type, item and number are set here, while the compare type and the value keep their
    // defaults. The item part is met, as 2 is more than 0.
    any.type = Condition::E_ConditionType::items;
    any.item = platform::AssetRef<InventoryItem>(s.item("ammo"));
    any.itemCmpValue = 0;
    EXPECT_TRUE(valueManager::instance()->getConditionMet(any));
    // The scene has no script for soldiers, so the condition fails although the item part has not
    // changed, and it does so without a log entry.
    any.value = valueDefinitions::values::soldiers;
    EXPECT_FALSE(valueManager::instance()->getConditionMet(any));
    EXPECT_EQ(s.g.log().entries().size(), 0u);
}

// --- transcript -----------------------------------------------------------------------------

TEST(InventoryTranscript, ChangesConsumptionsAndDeletionAreTraced) {
    InventoryScene s;
    Journal trace;
    // Events of other types are ignored, so new kinds of trace events do not disturb the
    // comparison.
    s.g.world->subscribeTrace([&](const platform::Json& e) {
        std::string type = e["type"];
        if (type == "item")
            trace.push_back(e["item"].get<std::string>() + " " +
                            std::to_string(e["old"].get<int>()) + ">" +
                            std::to_string(e["new"].get<int>()));
        else if (type == "itemConsumed")
            trace.push_back("consumed " + e["item"].get<std::string>());
        else if (type == "inventoryDeleted")
            trace.push_back("deleted");
    });
    s.inventory->AddItemAmount(s.item("seeds"), 2);
    s.inventory->ConsumeItem(s.item("seeds"));
    s.inventory->SetItemAmount(s.item("seeds"), 0);
    s.inventory->DeleteInventory();
    // The consumption is traced after the change of amount it causes. Setting to 0 is traced as a
    // change like any other, while the deletion has an event of its own.
    EXPECT_EQ(trace, (Journal{"seeds 0>2", "seeds 2>1", "consumed seeds", "seeds 1>0", "deleted"}));
}
