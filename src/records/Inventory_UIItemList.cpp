// Inventory lists: following the inventory, rebuilding the rows, and the category filter.
#include "records/Inventory_UIItemList.hpp"

#include <algorithm>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/Inventory_UIItem.hpp"

namespace holdout {

// Keeps a set of child rows in step with the inventory by rebuilding them all instead of patching
// single rows. start takes the inventory and subscribes ActualizeUIList to its changes; each run
// destroys the rows in listElements, then creates and records new ones for the entries GetShowItem
// accepts. onDestroy ends the subscription.
void Inventory_UIItemList::describe(platform::TypeBuilder<Inventory_UIItemList>& t) {
    t.field("inventory", &Inventory_UIItemList::inventory)
        .field("UITemplate", &Inventory_UIItemList::UITemplate)
        .field("filterType", &Inventory_UIItemList::filterType)
        .field("categoryFilter", &Inventory_UIItemList::categoryFilter)
        .field("listElements", &Inventory_UIItemList::listElements);
    t.op("ActualizeUIList", &Inventory_UIItemList::ActualizeUIList);
}

// --- lifecycle ------------------------------------------------------------------------------

void Inventory_UIItemList::start() {
    // Overwrites whatever the field held before, so the list follows the Inventory that instance()
    // gives.
    inventory.reset(Inventory::instance());
    Inventory* inv = inventory.get();
    if (!inv) {
        log::error("The inventory list '" + gameObject()->path() +
                   "' needs an Inventory in the scene; it stays empty.");
        return;
    }
    // The callback captures this, so it must not outlive the component; the returned id is kept
    // for onDestroy to unsubscribe with.
    subscription_ = inv->OnInventoryChangeAction.subscribe([this] { ActualizeUIList(); });
    if (inv->viewsNotified()) ActualizeUIList(); // else the inventory's first notice builds it
}

void Inventory_UIItemList::onDestroy() {
    // Skipped when the handle gives no inventory or when start returned before subscribing, which
    // leaves the id at 0.
    if (Inventory* inv = inventory.get(); inv && subscription_)
        inv->OnInventoryChangeAction.unsubscribe(subscription_);
    subscription_ = 0;
}

// --- the list -------------------------------------------------------------------------------

void Inventory_UIItemList::ActualizeUIList() {
    // The old rows go before the inventory and template are checked, so a list lacking either ends
    // up empty and doesn't keep stale rows.
    for (const auto& row : listElements)
        if (Inventory_UIItem* ui = row.get()) ui->gameObject()->destroy();
    listElements.clear();
    Inventory* inv = inventory.get();
    if (!inv || !UITemplate) return;
    const std::vector<Inventory::Entry> entries =
        inv->inventory.items; // rows may change it as they build
    for (const Inventory::Entry& entry : entries) {
        // The entry and its item are tested before GetShowItem, which takes the item by reference
        // and so needs a real one. Entries not loaded from the catalog get no row.
        if (!entry || !entry->loadedFromCatalog || !entry->item || !GetShowItem(*entry->item))
            continue;
        platform::GameObject* row = world()->instantiate(UITemplate.name(), gameObject());
        if (!row) continue; // the instantiation has told why
        auto* ui = row->getComponent<Inventory_UIItem>();
        if (!ui) {
            log::warning("The Prefab for inventory items should have a 'Inventory_UIItem' script. "
                         "This script was "
                         "not found. Skipping display.");
            continue;
        }
        ui->SetItem(entry);
        listElements.emplace_back(ui);
    }
}

bool Inventory_UIItemList::GetShowItem(const InventoryItem& item) const {
    if (!item.visible) return false;
    const bool listed = std::find(categoryFilter.begin(), categoryFilter.end(), item.category) !=
                        categoryFilter.end();
    // With categoryFilter holding only medicine, showTypes shows a medicine item and hides a gear
    // item, and hideTypes does the reverse. With an empty filter, showTypes shows nothing and
    // hideTypes shows every visible item.
    switch (filterType) {
    case E_ItemDisplayFilter::showAll:
        return true;
    case E_ItemDisplayFilter::showTypes:
        return listed;
    case E_ItemDisplayFilter::hideTypes:
        return !listed;
    }
    // Reached only by a filter value outside the enumeration; the item is then shown, so a bad
    // setting can't empty the list.
    log::warning("The inventory filter '" + platform::enumText(filterType) +
                 "' is not recognized. Inventory item '" + item.key() + "' is displayed.");
    return true;
}

} // namespace holdout
