// The inventory: how many of each item the player holds. At wake-up it collects the catalog of
// every item asset and loads its saved record ("Inventory" in the secure store); every add, set,
// consume and delete changes the record, fires the designers' item and category events, tells
// its views (OnInventoryChangeAction, OnInventoryChange) and saves at once. It opens a detail
// panel for a selected entry and shows new items one popup after another. One per scene.
// Builds on the item assets (InventoryItem), SecurePlayerPrefs and the item views
// (Inventory_UIItem); conditions and card results reach it through Inventory::instance().
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/AssetRef.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/InventoryItem.hpp"
#include "records/ItemDefinitions.hpp"
#include "records/TranslatableContent.hpp"

namespace holdout {

class Inventory_UIItem;

class Inventory final : public TranslatableContent {
public:
    enum class E_ItemEventType : int {
        consumed = 0,
        increased = 1,
        decreased = 2,
        itemsOverMax = 3
    };

    // One inventory entry (also a new-item display request). Entries are shared: a view that
    // shows one sees its amount change, and keeps it (at 0) once the entry has left the record.
    struct C_ItemAmount {
        std::string itemKey;
        platform::AssetRef<InventoryItem> item; // linked from itemKey at load
        int amount = 0;
        bool loadedFromCatalog = true; // false: itemKey matched no catalog item at load

        static void describe(platform::Fields<C_ItemAmount>& f);
    };
    using Entry = std::shared_ptr<C_ItemAmount>;

    // The saved record: entries in the order they were first added.
    struct C_Inventory {
        std::vector<Entry> items;
        static void describe(platform::Fields<C_Inventory>& f);
    };

    // --- designer event configuration
    struct C_ItemEvent {
        E_ItemEventType eventType = E_ItemEventType::consumed;
        platform::AssetRef<InventoryItem> item;
        platform::EventList OnEvent;
        static void describe(platform::Fields<C_ItemEvent>& f);
    };
    struct C_CategoryEvent {
        E_ItemEventType eventType = E_ItemEventType::consumed;
        ItemDefinitions::E_ItemCategory category = ItemDefinitions::E_ItemCategory::none;
        platform::EventList OnEvent;
        static void describe(platform::Fields<C_CategoryEvent>& f);
    };

    // --- the views
    // The detail panel of the selected entry.
    struct C_ItemDetail {
        Entry selectedElement;
        bool ActivatePanelOnSelection = true;
        bool DeactivatePanelOnConsume = true;
        platform::Handle<Inventory_UIItem> uiItem;
        platform::TemplateRef detailViewPanel_Template;
        platform::Handle<platform::GameObject> detailViewPanel_Parent;
        platform::Handle<platform::GameObject> spawnedDetailViewPanel;
        static void describe(platform::Fields<C_ItemDetail>& f);
    };
    // The popups of items gained, shown one after another.
    struct C_ItemUpdateInformation {
        platform::Handle<Inventory_UIItem> uiItem;
        std::vector<Entry> newItems; // display requests waiting for a popup
        float panelActiveTime = 2;   // seconds of game time per popup
        platform::TemplateRef newItemPanel_Template;
        platform::Handle<platform::GameObject> newitempanel_Parent;
        platform::Handle<platform::GameObject> spawnedNewItemPanel;
        bool lockedForShowing = false; // a popup task is showing its requests
        static void describe(platform::Fields<C_ItemUpdateInformation>& f);
    };

    // --- designer fields, in declaration order
    bool verboseDebug = false;
    C_ItemDetail itemDetailView;
    C_ItemUpdateInformation itemUpdateView;
    platform::Notifier<> OnInventoryChangeAction; // views; code only
    bool loaded = false;
    std::vector<C_ItemEvent> ItemEvents;
    std::vector<C_CategoryEvent> CategoryEvents;
    std::vector<platform::AssetRef<InventoryItem>> catalog;
    C_Inventory inventory;
    platform::EventList AfterAnyItemConsume;
    platform::EventList OnInventoryChange;

    static Inventory* instance();
    static void describe(platform::TypeBuilder<Inventory>& t);

    // --- lifecycle
    // Publishes the instance, loads the catalog and the record, and notifies the views a frame
    // later.
    void awake() override;

    // --- changes (each notifies and saves)
    // Adds `amount` (removes, when negative). The maximum applies to an entry already held, not
    // to the first addition; an entry at 0 or less leaves the record.
    void AddItemAmount(InventoryItem* item, int amount);
    void SetItemAmount(InventoryItem* item, int amount);
    // One item used: one less, then the consumed events, the detail panel closed, and
    // AfterAnyItemConsume. Conditions and amount are the views' to check.
    void ConsumeItem(InventoryItem* item);
    // Removes the first entry with that key; no events, no notification, no save.
    void RemoveItem(const std::string& key);
    void DeleteInventory();

    // --- queries
    // The amount held (0 for none, for no item, and for entries not linked to the catalog).
    int GetItemCount(const InventoryItem* item) const;
    int GetItemCount(const std::string& key) const;
    // The first entry linked to the catalog item with that key, or nullptr.
    Entry GetItemByKey(const std::string& key) const;
    InventoryItem* GetItemFromCatalogByKey(const std::string& key) const;
    // Whether the views have had the first notice of the loaded record (a frame after wake-up):
    // a view that starts later has missed it.
    bool viewsNotified() const { return viewsNotified_; }

    // --- the views
    // The entry becomes the selected one and is shown in a new detail panel.
    void SelectItem(const Entry& entry);

    // --- translation terms: name, description and consume text of every catalog item
    std::vector<std::string> getTranslatableTerms() const override;

    // --- persistence
    void loadCatalog();
    void load();
    void save();

private:
    static constexpr const char* jsonKey = "Inventory";

    void GenerateItemEvent(const InventoryItem& item, E_ItemEventType type);
    void GenerateCategoryEvent(ItemDefinitions::E_ItemCategory category, E_ItemEventType type);
    void inventoryChanged(bool fireUserEvents);
    void TryToCloseItemDetailPanel();
    // Instantiates the panel template for `entry` under `parent`; nullptr when there is no
    // parent, no template or no instance. `uiItem` becomes the panel's display (or empty).
    platform::GameObject* createPanel(const platform::TemplateRef& defaultTemplate,
                                      const platform::TemplateRef& itemTemplate,
                                      platform::GameObject* parent,
                                      platform::Handle<Inventory_UIItem>& uiItem);
    platform::Task delayedActualize();
    platform::Task ShowNewItems();
    void verbose(const std::string& text) const;
    void trace(const std::string& key, int before, int after) const;

    bool viewsNotified_ = false;
};

} // namespace holdout

// An entry field: read into a fresh entry at every read and every build, so no two inventories
// or views ever share an entry by way of their designer data.
template <> struct holdout::platform::FieldCodec<holdout::Inventory::Entry> {
    using RecordShape = holdout::Inventory::C_ItemAmount; // as written, or null
    static std::string typeName() { return "record"; }
    static void read(holdout::Inventory::Entry& v, const Json& j, LoadContext& ctx);
    static Json write(const holdout::Inventory::Entry& v);
    static Setter<holdout::Inventory::Entry> compile(const holdout::Inventory::Entry& sample,
                                                     const Json& j, LoadContext& ctx);
};

template <> struct holdout::platform::EnumTraits<holdout::Inventory::E_ItemEventType> {
    static std::string_view typeName() { return "Inventory.E_ItemEventType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "consumed"}, {1, "increased"}, {2, "decreased"}, {3, "itemsOverMax"}};
        return e;
    }
};
