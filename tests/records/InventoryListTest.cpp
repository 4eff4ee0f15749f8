// Inventory lists and item panels: the category filter, rows in inventory order rebuilt on every
// change and laid out by the list's group, the consume button's state and consuming from a row,
// a row template without an item display, and a list that starts after the inventory. The
// fixture content holds ammo (gear), flare (gear, never listed), medkit (medicine, usable while
// health is at most 90) and seeds (provisions, usable).
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "records/Inventory.hpp"
#include "records/Inventory_UIItem.hpp"
#include "records/Inventory_UIItemList.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using Category = ItemDefinitions::E_ItemCategory;
using Filter = Inventory_UIItemList::E_ItemDisplayFilter;

namespace {

// HOLDOUT_TEST_FIXTURES has to be a string literal, because the folder is joined to it by literal
// concatenation.
const std::string fixtures = HOLDOUT_TEST_FIXTURES "/inventory";

// Health, an inventory holding seeds, ammo, medkit and flare (in that order), and a list on a
// 300 x 400 column under a canvas; `list` holds the list's extra fields (with a leading comma).
class ListScene {
public:
    // The pieces are pasted into the JSON as text: `row` becomes the template's name, and `list`
    // follows its closing quote directly. `list` must therefore be empty or begin with a comma, or
    // the canvas would not parse.
    explicit ListScene(const std::string& list = "", const std::string& row = "row") : g(fixtures) {
        // Equal random limits fix the starting health at 50, so the medkit, usable up to 90,
        // starts out usable.
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "name", "components": [{"type": "ValueScript", "valueType": "name"}]},
            {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]}]})");
        g.build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})");
        inventory = Inventory::instance();
        // The order of these additions is the row order the tests expect. Flare is really held, so
        // its absence from a list comes from being hidden and not from being missing.
        for (auto [key, amount] : {std::pair{"seeds", 3}, {"ammo", 1}, {"medkit", 2}, {"flare", 1}})
            inventory->AddItemAmount(item(key), amount);
        // With childForceExpandHeight off, rows keep their own height instead of sharing out the
        // 400 of the column; the layout test relies on that.
        g.build(
            R"({"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [540, 960]}],
            "children": [{"name": "List", "components": [
              {"type": "RectTransform", "sizeDelta": [300, 400]},
              {"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": true,
               "childForceExpandHeight": false},
              {"type": "Inventory_UIItemList", "UITemplate": ")" +
            row + "\"" + list + "}]}]}");
        // The parameter `list` hides the member of the same name, hence `this->`.
        this->list = g.world->find("/Canvas/List")->getComponent<Inventory_UIItemList>();
        g.frames(2); // the list starts; the inventory's first notice rebuilds it
        // Messages from the setup are dropped, so tests that count log entries see just those
        // their own steps cause.
        g.log().clear();
    }
    InventoryItem* item(const std::string& key) {
        return platform::AssetCatalog<InventoryItem>::of(*g.world).find(key);
    }
    // The item keys of the rows, in list order.
    std::vector<std::string> rows() const {
        // Empty elements are skipped, so the result can be shorter than listElements.
        std::vector<std::string> keys;
        for (const auto& row : list->listElements)
            if (row) keys.push_back(row->itemAmount->item->key());
        return keys;
    }
    // The pointer belongs to a row as it is built now. A change to the inventory replaces the
    // rows, so look the row up again afterwards; null means the item is not listed.
    Inventory_UIItem* row(const std::string& key) const {
        for (const auto& row : list->listElements)
            if (row && row->itemAmount->item->key() == key) return row.get();
        return nullptr;
    }
    // `child` may be a path such as "Consume/Label". Neither lookup is checked, so the child must
    // exist and carry a Text.
    static std::string text(Inventory_UIItem& row, const char* child) {
        return row.gameObject()->find(child)->getComponent<platform::Text>()->text;
    }

    // The world comes first because the constructor body builds everything in it. The two pointers
    // below point to components of this world and must not be used beyond its life.
    GameWorld g;
    Inventory* inventory = nullptr;
    Inventory_UIItemList* list = nullptr;
};

} // namespace

// The cases cover the empty filter from both sides: showTypes without categories lists nothing,
// while hideTypes without categories hides nothing. showAll ignores the categories. Flare is gear
// too, yet showing gear gives ammo alone.
TEST(InventoryList, FiltersByCategoryAndNeverListsHiddenItems) {
    struct Case {
        const char* fields;
        std::vector<std::string> rows;
    } cases[] = {
        {"", {"seeds", "ammo", "medkit"}},
        {R"(, "filterType": "showAll", "categoryFilter": ["gear"])", {"seeds", "ammo", "medkit"}},
        {R"(, "filterType": "showTypes", "categoryFilter": ["gear", "medicine"])",
         {"ammo", "medkit"}},
        {R"(, "filterType": "showTypes")", {}},
        {R"(, "filterType": "hideTypes", "categoryFilter": ["gear"])", {"seeds", "medkit"}},
        {R"(, "filterType": "hideTypes")", {"seeds", "ammo", "medkit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case gets a world of its own, so neither rows nor log entries carry over.
        ListScene s(c.fields);
        EXPECT_EQ(s.rows(), c.rows);
        // Counting the children also catches row objects that were spawned but are not in
        // listElements.
        EXPECT_EQ(s.g.world->find("/Canvas/List")->childCount(), c.rows.size());
    }
}

TEST(InventoryList, RowsShowTheirEntryAndFollowEveryChangeLaidOutWithoutOverlap) {
    ListScene s;
    Inventory_UIItem* medkit = s.row("medkit");
    ASSERT_TRUE(medkit);
    EXPECT_EQ(ListScene::text(*medkit, "Name"), "item_medkit");
    EXPECT_EQ(ListScene::text(*medkit, "Amount"), "2");
    EXPECT_EQ(ListScene::text(*medkit, "Consume/Label"), "Use");
    EXPECT_EQ(medkit->gameObject()->find("Icon")->getComponent<platform::Image>()->color,
              (platform::Color{1, 0, 0, 1}))
        << "icon graphics take the item's icon colour";
    // The name is green where the icon is red, so mixing up the two colours would fail one of
    // these checks.
    EXPECT_EQ(medkit->gameObject()->find("Name")->getComponent<platform::Text>()->color,
              (platform::Color{0, 1, 0, 1}));

    // Ammo goes from 1 to 0, which takes its entry and so its row away; medkit goes from 2 to 3
    // and keeps its place after seeds.
    s.inventory->AddItemAmount(s.item("ammo"), -1);
    s.inventory->AddItemAmount(s.item("medkit"), 1);
    s.g.frames(1);
    EXPECT_EQ(s.rows(), (std::vector<std::string>{"seeds", "medkit"}));
    // The row is looked up again, since `medkit` from above points to the row built before the
    // changes.
    EXPECT_EQ(ListScene::text(*s.row("medkit"), "Amount"), "3");
    EXPECT_EQ(s.g.world->find("/Canvas/List")->childCount(), 2u)
        << "the rows shown before are gone";
    // Rows of 50 from the top of the list, 10 apart, as wide as the list.
    const platform::Rect list =
        s.g.world->find("/Canvas/List")->getComponent<platform::RectTransform>()->rect();
    // `top` is where the next row must begin. The first row spans yMax to yMax - 50; as a rect's y
    // is its lower edge, the second must then start at yMax - 60.
    float top = list.yMax();
    for (const std::string& key : s.rows()) {
        platform::Rect r =
            s.row(key)->gameObject()->getComponent<platform::RectTransform>()->rect();
        EXPECT_FLOAT_EQ(r.yMax(), top) << key;
        EXPECT_FLOAT_EQ(r.height, 50) << key;
        EXPECT_FLOAT_EQ(r.width, 300) << key;
        EXPECT_FLOAT_EQ(r.x, list.x) << key;
        top = r.y - 10;
    }
}

TEST(InventoryList, TheConsumeButtonFollowsTheConsumeTypeAndConditions) {
    ListScene s;
    valueManager& values = *valueManager::instance();
    // The lambda finds the row on each call, so after the rebuild it reads the new button and not
    // the replaced one.
    auto usable = [&](const char* key) { return s.row(key)->consumeButton->interactable; };
    EXPECT_TRUE(usable("seeds")) << "consumable without conditions";
    EXPECT_FALSE(usable("ammo")) << "not consumable";
    EXPECT_TRUE(usable("medkit")) << "health 50 is at most 90";
    values.setValue(valueDefinitions::values::health, 95);
    s.inventory->AddItemAmount(s.item("ammo"), 1); // any change rebuilds the rows
    s.g.frames(1);
    EXPECT_FALSE(usable("medkit")) << "health 95 is above 90";
    EXPECT_FALSE(usable("ammo"));
    EXPECT_TRUE(usable("seeds"));
}

TEST(InventoryList, ConsumingTheLastUnitFromARowShowsZeroThenTheRowGoes) {
    ListScene s;
    // Two medkits become one, so the click below consumes the last.
    s.inventory->AddItemAmount(s.item("medkit"), -1);
    s.g.frames(1);
    // Fetched after the change, because the rows from before it have been replaced.
    Inventory_UIItem* medkit = s.row("medkit");
    ASSERT_TRUE(medkit);
    medkit->consumeButton->click(); // bound to the row's ConsumeItem
    // The row is on its way out (the list rebuilt at once) and still shows the entry it had.
    EXPECT_FALSE(medkit->gameObject()->alive());
    // These reads must come before the next frame, while the removed row can still be inspected.
    // It shows 0 although no entry is left in the inventory.
    EXPECT_EQ(medkit->amountText->text, "0");
    EXPECT_FALSE(medkit->consumeButton->interactable);
    // Health started at 50, so consuming one medkit raised it by 10.
    EXPECT_EQ(
        valueManager::instance()->getFirstFittingValue(valueDefinitions::values::health)->value, 60)
        << "the item's effect came first";
    EXPECT_EQ(s.inventory->GetItemCount("medkit"), 0);
    s.g.frames(1);
    EXPECT_EQ(s.rows(), (std::vector<std::string>{"seeds", "ammo"}));
}

TEST(InventoryList, ClickingARowSelectsItsEntry) {
    ListScene s;
    // This is the button on the row object itself, not the consume button inside it, so the amount
    // is not touched.
    s.row("seeds")->gameObject()->getComponent<platform::Button>()->click();
    // Both sides are pointers, so the selection must be the inventory's own entry and not a copy
    // of it.
    EXPECT_EQ(s.inventory->itemDetailView.selectedElement, s.inventory->GetItemByKey("seeds"));
}

TEST(InventoryList, ARowTemplateWithoutAnItemDisplayIsToldAndKept) {
    ListScene s("", "plain");
    // The template is still spawned for each listed entry, giving three children, but without the
    // display script none of them counts as a list element.
    EXPECT_TRUE(s.list->listElements.empty());
    EXPECT_EQ(s.g.world->find("/Canvas/List")->childCount(), 3u);
    // Seeds are listed already, so there are still three rows to build. The rebuild reports each
    // once, which gives 3 since the setup's messages were cleared.
    s.inventory->AddItemAmount(s.item("seeds"), 1);
    EXPECT_EQ(s.g.log().countOf(
                  "The Prefab for inventory items should have a 'Inventory_UIItem' script. This "
                  "script was not found. Skipping display."),
              3u);
}

TEST(InventoryList, AListThatStartsLaterShowsWhatIsHeldAlready) {
    ListScene s;
    s.g.build(
        R"({"name": "Screen", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "Late", "components": [{"type": "RectTransform"},
          {"type": "Inventory_UIItemList", "UITemplate": "row"}]}]})");
    // Several frames pass to show that time alone does not start a list on an inactive screen.
    s.g.frames(5);
    platform::GameObject* screen = s.g.world->find("/Screen");
    auto* late = screen->find("Late")->getComponent<Inventory_UIItemList>();
    EXPECT_TRUE(late->listElements.empty()) << "not started while its screen is closed";
    screen->setActive(true);
    s.g.frames(1);
    // No item changes after the screen opens, so the list has to read the inventory when it starts
    // instead of waiting for a notice.
    EXPECT_EQ(late->listElements.size(), 3u);
}

TEST(InventoryList, AnItemWithoutALinkedAssetIsNeitherListedNorShownInAPanel) {
    ListScene s;
    Inventory_UIItem* seeds = s.row("seeds");
    // An entry with a key and an amount but no item. Its amount of 4 differs from the 3 seeds
    // shown, so the text tells whether the panel took it over.
    auto orphan = std::make_shared<Inventory::C_ItemAmount>();
    orphan->itemKey = "lantern";
    orphan->amount = 4;
    seeds->SetItem(orphan);
    EXPECT_EQ(ListScene::text(*seeds, "Amount"), "3") << "the panel keeps what it showed";
    // Both are called directly, past the disabled button, and must cope with an entry that has no
    // item without logging anything.
    seeds->ConsumeItem();
    seeds->ActualizeAfterConsume();
    EXPECT_FALSE(seeds->consumeButton->interactable);
    EXPECT_EQ(s.g.log().entries().size(), 0u);
}
