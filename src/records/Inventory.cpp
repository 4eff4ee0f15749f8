// The inventory's record, its changes with their events, notifications and saves, the catalog,
// and the detail panel and the new-item popups.
#include "records/Inventory.hpp"

#include <algorithm>
#include <limits>

#include "platform/data/AssetCatalog.hpp"
#include "platform/log/Log.hpp"
#include "platform/record/Record.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/Inventory_UIItem.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {
// Amounts saturate at the ends of the integer range instead of wrapping around.
int saturatedSum(long long a, long long b) {
    // Adding in long long keeps two int-sized operands from overflowing before the clamp:
    // 2147483647 + 1 is 2147483648 here and comes back as 2147483647.
    long long sum = a + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
} // namespace

// --- fields ---------------------------------------------------------------------------------

void Inventory::C_ItemAmount::describe(platform::Fields<C_ItemAmount>& f) {
    // These names are also the keys of each entry in the saved record, so renaming one leaves
    // values already saved under the old name unread.
    f.field("itemKey", &C_ItemAmount::itemKey)
        .field("item", &C_ItemAmount::item)
        .field("amount", &C_ItemAmount::amount)
        .field("loadedFromCatalog", &C_ItemAmount::loadedFromCatalog);
}

// This is the only structure that save() writes and load() reads; views and event configuration
// stay out of the saved record.
void Inventory::C_Inventory::describe(platform::Fields<C_Inventory>& f) {
    f.field("items", &C_Inventory::items);
}

void Inventory::C_ItemEvent::describe(platform::Fields<C_ItemEvent>& f) {
    f.field("eventType", &C_ItemEvent::eventType)
        .field("item", &C_ItemEvent::item)
        .field("OnEvent", &C_ItemEvent::OnEvent);
}

void Inventory::C_CategoryEvent::describe(platform::Fields<C_CategoryEvent>& f) {
    f.field("eventType", &C_CategoryEvent::eventType)
        .field("category", &C_CategoryEvent::category)
        .field("OnEvent", &C_CategoryEvent::OnEvent);
}

void Inventory::C_ItemDetail::describe(platform::Fields<C_ItemDetail>& f) {
    f.field("selectedElement", &C_ItemDetail::selectedElement)
        .field("ActivatePanelOnSelection", &C_ItemDetail::ActivatePanelOnSelection)
        .field("DeactivatePanelOnConsume", &C_ItemDetail::DeactivatePanelOnConsume)
        .field("uiItem", &C_ItemDetail::uiItem)
        .field("detailViewPanel_Template", &C_ItemDetail::detailViewPanel_Template)
        .field("detailViewPanel_Parent", &C_ItemDetail::detailViewPanel_Parent)
        .field("spawnedDetailViewPanel", &C_ItemDetail::spawnedDetailViewPanel);
}

void Inventory::C_ItemUpdateInformation::describe(platform::Fields<C_ItemUpdateInformation>& f) {
    f.field("uiItem", &C_ItemUpdateInformation::uiItem)
        .field("newItems", &C_ItemUpdateInformation::newItems)
        .field("panelActiveTime", &C_ItemUpdateInformation::panelActiveTime)
        .field("newItemPanel_Template", &C_ItemUpdateInformation::newItemPanel_Template)
        .field("newitempanel_Parent", &C_ItemUpdateInformation::newitempanel_Parent)
        .field("spawnedNewItemPanel", &C_ItemUpdateInformation::spawnedNewItemPanel)
        .field("lockedForShowing", &C_ItemUpdateInformation::lockedForShowing);
}

// OnInventoryChangeAction and viewsNotified_ are not registered here, so they exist only while the
// game runs.
void Inventory::describe(platform::TypeBuilder<Inventory>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("verboseDebug", &Inventory::verboseDebug)
        .field("itemDetailView", &Inventory::itemDetailView)
        .field("itemUpdateView", &Inventory::itemUpdateView)
        .field("loaded", &Inventory::loaded)
        .field("ItemEvents", &Inventory::ItemEvents)
        .field("CategoryEvents", &Inventory::CategoryEvents)
        .field("catalog", &Inventory::catalog)
        .field("inventory", &Inventory::inventory)
        .field("AfterAnyItemConsume", &Inventory::AfterAnyItemConsume)
        .field("OnInventoryChange", &Inventory::OnInventoryChange);
    t.op("DeleteInventory", &Inventory::DeleteInventory);
}

Inventory* Inventory::instance() {
    return platform::World::currentInstance<Inventory>();
}

// --- lifecycle ------------------------------------------------------------------------------

void Inventory::awake() {
    world()->setInstance(this);
    // The catalog has to be filled before load(), which links every entry by looking its key up
    // there; in the reverse order all entries would end up unlinked and count as 0.
    loadCatalog();
    load();
    // Set only after the record is read, because save() refuses to write until then and so can't
    // replace the stored record with one that is not loaded yet.
    loaded = true;
    startTask(delayedActualize());
}

platform::Task Inventory::delayedActualize() {
    co_await platform::nextFrame();
    // Raised before the notice goes out, so a listener that asks viewsNotified() during it already
    // gets true.
    viewsNotified_ = true;
    // Loading is not a player's change, so the code views are told but the designers'
    // OnInventoryChange stays silent.
    inventoryChanged(false);
}

// --- persistence ----------------------------------------------------------------------------

void Inventory::loadCatalog() {
    // Clearing first keeps a repeated call, or references already in the field, from listing an
    // item twice.
    catalog.clear();
    for (InventoryItem* item : platform::AssetCatalog<InventoryItem>::of(*world()).all())
        catalog.emplace_back(item);
}

void Inventory::load() {
    // Entries written in the scene are this inventory's own, not shared with the scene's plan.
    for (Entry& entry : inventory.items)
        if (entry) entry = std::make_shared<C_ItemAmount>(*entry);
    // When the text is empty the read is skipped, and the entries written in the scene remain as
    // the starting inventory.
    std::string saved = SecurePlayerPrefs::GetString(jsonKey);
    if (!saved.empty()) {
        std::string error;
        if (!platform::Record::fromJson(inventory, saved, &error))
            log::warning("The saved inventory could not be read in full (" + error +
                         "); what could be read is kept.");
    }
    // Null entries can come from a JSON null or an empty slot in the scene. They must go before
    // the loop below, which dereferences each entry without a check.
    std::erase(inventory.items, nullptr);
    for (Entry& entry : inventory.items) {
        // The link is always rebuilt from itemKey, whatever the data held. An entry whose key
        // matches nothing stays in the record and is saved again, but its empty link makes
        // GetItemByKey skip it, so its amount reads as 0.
        InventoryItem* item = GetItemFromCatalogByKey(entry->itemKey);
        entry->item = platform::AssetRef<InventoryItem>(item);
        entry->loadedFromCatalog = item != nullptr;
    }
}

void Inventory::save() {
    if (!loaded) {
        log::error("Inventor can not be altered bevore it is loaded. Your change is lost.");
        return;
    }
    SecurePlayerPrefs::SetString(jsonKey, platform::Record::toJson(inventory));
}

// --- changes --------------------------------------------------------------------------------

void Inventory::AddItemAmount(InventoryItem* item, int amount) {
    if (!item) {
        log::error("An inventory change names no item; nothing was changed.");
        return;
    }
    // A copy, so the key stays valid for RemoveItem below whatever the event listeners do in
    // between.
    const std::string key = item->key();
    verbose("Add " + std::to_string(amount) + "x '" + key + "'.");
    // Holding a shared pointer keeps the entry alive through this method even if a listener
    // deletes the inventory.
    Entry entry = GetItemByKey(key);
    const int before = entry ? entry->amount : 0;
    // Traced as soon as the amount is known, ahead of the events and popups it brings; an entry
    // at 0 or less leaves the inventory below.
    auto traceChange = [&] { trace(key, before, std::max(entry->amount, 0)); };
    // traceChange captures entry by reference, so it also works for the entry created in the else
    // branch.
    if (entry) {
        entry->amount = saturatedSum(entry->amount, amount);
        // Not null here, because GetItemByKey returns only entries that are linked to an item.
        InventoryItem* linked = entry->item.get();
        // Remembered before the cut, since afterwards the comparison would be false. With 8 held,
        // a maximum of 10 and 5 added, the sum 13 is stored as 10 and the itemsOverMax events
        // follow.
        const bool overMax = entry->amount > linked->maxItems;
        if (overMax) entry->amount = linked->maxItems;
        traceChange();
        if (overMax) {
            GenerateItemEvent(*linked, E_ItemEventType::itemsOverMax);
            GenerateCategoryEvent(linked->category, E_ItemEventType::itemsOverMax);
        }
        // The decreased events need an entry that was held. A negative amount for an item not held
        // fires none: its new entry is taken out again further down.
        if (amount < 0) {
            GenerateItemEvent(*linked, E_ItemEventType::decreased);
            GenerateCategoryEvent(linked->category, E_ItemEventType::decreased);
        }
    } else {
        // The maximum is not applied to the first addition.
        entry = std::make_shared<C_ItemAmount>(
            C_ItemAmount{key, platform::AssetRef<InventoryItem>(item), amount, true});
        // Appending keeps the record in the order in which items were first added.
        inventory.items.push_back(entry);
        traceChange();
    }
    // An amount of 0 fires neither increased nor decreased events, yet the notification and the
    // save below still happen.
    if (amount > 0) {
        GenerateItemEvent(*item, E_ItemEventType::increased);
        GenerateCategoryEvent(item->category, E_ItemEventType::increased);
        // The popup gets an entry of its own, outside the record: it shows the amount passed in,
        // not the total held, and later changes to the record don't alter it. Its itemKey stays
        // empty because the popup finds the item through the link.
        itemUpdateView.newItems.push_back(
            std::make_shared<C_ItemAmount>(C_ItemAmount{{}, entry->item, amount, true}));
        startTask(ShowNewItems());
    }
    // Removal waits until the events have run, so listeners can still find the entry. The amount
    // is read afresh, which means an entry that a listener has filled up again stays.
    if (entry->amount <= 0) RemoveItem(key);
    inventoryChanged(true);
    save();
}

void Inventory::SetItemAmount(InventoryItem* item, int amount) {
    if (!item) {
        log::error("An inventory change names no item; nothing was changed.");
        return;
    }
    verbose("Set " + std::to_string(amount) + "x '" + item->key() + "'.");
    // Setting is done as a difference, so it brings the same events and popups as an addition:
    // with 3 held, setting 10 adds 7, setting 1 adds -2, and setting 0 adds -3 and drops the
    // entry. The count is negated as long long because the smallest int has no positive
    // counterpart.
    AddItemAmount(item, saturatedSum(amount, -static_cast<long long>(GetItemCount(item))));
}

void Inventory::ConsumeItem(InventoryItem* item) {
    if (!item) {
        log::error("An inventory change names no item; nothing was changed.");
        return;
    }
    verbose("Conusme item '" + item->itemName + "'");
    // The decrease comes first and brings its own decreased events, notification and save, so
    // consumed listeners already see the lower count. If the last one was used, the entry has left
    // the record by then.
    AddItemAmount(item, -1);
    if (world()->tracing()) world()->trace("itemConsumed", platform::Json{{"item", item->key()}});
    GenerateItemEvent(*item, E_ItemEventType::consumed);
    GenerateCategoryEvent(item->category, E_ItemEventType::consumed);
    TryToCloseItemDetailPanel();
    AfterAnyItemConsume.invoke();
}

void Inventory::RemoveItem(const std::string& key) {
    auto& items = inventory.items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        verbose("Try to removoe '" + key + "' from iventory.");
        // Compares the stored itemKey, not the linked item's key as GetItemByKey does, so an
        // unlinked entry can be removed too.
        if ((*it)->itemKey == key) {
            items.erase(it);
            // The erase has invalidated the iterator, so the loop must end here.
            return;
        }
    }
}

void Inventory::DeleteInventory() {
    // Only the record's references are dropped: entries still held by a view live on with their
    // amounts unchanged. No item or category events fire for what is lost.
    inventory = C_Inventory{};
    if (world()->tracing()) world()->trace("inventoryDeleted");
    inventoryChanged(true);
    save();
}

void Inventory::inventoryChanged(bool fireUserEvents) {
    // Code views are told first, so they have been notified of the new state before designer
    // listeners run.
    OnInventoryChangeAction.notify();
    if (fireUserEvents) OnInventoryChange.invoke();
}

// --- events ---------------------------------------------------------------------------------

void Inventory::GenerateItemEvent(const InventoryItem& item, E_ItemEventType type) {
    int count = 0;
    // Looping by index and asking for the size each time keeps the loop valid when a listener adds
    // or removes configuration; the reference e is not used after the invocation.
    for (std::size_t i = 0; i < ItemEvents.size(); ++i) {
        const C_ItemEvent& e = ItemEvents[i];
        if (e.item && e.item->key() == item.key() && e.eventType == type) {
            platform::EventList list = e.OnEvent; // a listener may edit the configuration
            list.invoke();
            ++count;
        }
    }
    // Exactly one configured event per item and type is expected. None, or two and more, is only
    // reported in the verbose log, and all matches have run by then.
    if (count != 1)
        verbose("There is a possibility for missing/duplicate events for the event '" +
                platform::enumText(type) + "' of item '" + item.key() + "': There were " +
                std::to_string(count) + " events excuted.");
}

void Inventory::GenerateCategoryEvent(ItemDefinitions::E_ItemCategory category,
                                      E_ItemEventType type) {
    int count = 0;
    for (std::size_t i = 0; i < CategoryEvents.size(); ++i) {
        const C_CategoryEvent& e = CategoryEvents[i];
        if (e.category == category && e.eventType == type) {
            // Copied for the same reason as in GenerateItemEvent: a listener may change
            // CategoryEvents while the list is running.
            platform::EventList list = e.OnEvent;
            list.invoke();
            ++count;
        }
    }
    if (count != 1)
        verbose("There is a possibility for missing/duplicate events for the event '" +
                platform::enumText(type) + "' of category '" + platform::enumText(category) +
                "': There were " + std::to_string(count) + " events excuted.");
}

// --- queries --------------------------------------------------------------------------------

int Inventory::GetItemCount(const InventoryItem* item) const {
    return item ? GetItemCount(item->key()) : 0;
}

int Inventory::GetItemCount(const std::string& key) const {
    Entry entry = GetItemByKey(key);
    return entry ? entry->amount : 0;
}

Inventory::Entry Inventory::GetItemByKey(const std::string& key) const {
    // The returned pointer shares the record's own entry, so AddItemAmount changes the record
    // through it.
    for (const Entry& entry : inventory.items)
        if (entry->item && entry->item->key() == key) return entry;
    return nullptr;
}

InventoryItem* Inventory::GetItemFromCatalogByKey(const std::string& key) const {
    // The first match wins, and empty references are passed over. During load() a null result is
    // what marks an entry as not loaded from the catalog.
    for (const auto& item : catalog)
        if (item && item->key() == key) return item.get();
    verbose("The item with the key '" + key + "' could not be found within the item catalog.");
    return nullptr;
}

// --- the views ------------------------------------------------------------------------------

void Inventory::SelectItem(const Entry& entry) {
    itemDetailView.selectedElement = entry;
    if (itemDetailView.ActivatePanelOnSelection) {
        // The previous panel goes before the new one is created, so two detail panels never stand
        // side by side through repeated selection.
        if (platform::GameObject* old = itemDetailView.spawnedDetailViewPanel.get()) old->destroy();
        // An empty template stands in when there is no item or no link, which makes createPanel
        // fall back to the default.
        const platform::TemplateRef none;
        const InventoryItem* item = entry ? entry->item.get() : nullptr;
        if (platform::GameObject* panel =
                createPanel(itemDetailView.detailViewPanel_Template,
                            item ? item->detailItemOverridePanel : none,
                            itemDetailView.detailViewPanel_Parent.get(), itemDetailView.uiItem))
            itemDetailView.spawnedDetailViewPanel.reset(panel);
    }
    // Runs even when no panel was created. createPanel leaves uiItem alone if it gives up early,
    // so a display that was already set gets the entry instead.
    if (Inventory_UIItem* ui = itemDetailView.uiItem.get()) ui->SetItem(entry);
}

platform::GameObject* Inventory::createPanel(const platform::TemplateRef& defaultTemplate,
                                             const platform::TemplateRef& itemTemplate,
                                             platform::GameObject* parent,
                                             platform::Handle<Inventory_UIItem>& uiItem) {
    if (!parent) return nullptr;
    // The item's own panel wins over the inventory's default.
    const platform::TemplateRef& chosen = itemTemplate ? itemTemplate : defaultTemplate;
    if (!chosen) return nullptr;
    platform::GameObject* panel = world()->instantiate(chosen.name(), parent);
    if (!panel) return nullptr; // the instantiation has told why
    // If the component is missing, uiItem becomes empty but the panel is still returned, so the
    // caller can keep hold of it and destroy it later.
    uiItem.reset(panel->getComponent<Inventory_UIItem>());
    if (!uiItem)
        log::warning("The 'Inventory_UIItem' script is missing at the spawned prefab '" +
                     chosen.name() + "'. The panel can't be shown.");
    return panel;
}

void Inventory::TryToCloseItemDetailPanel() {
    // The selection itself is kept when the panel closes; only the spawned object is destroyed.
    if (!itemDetailView.DeactivatePanelOnConsume || !itemDetailView.selectedElement) return;
    if (platform::GameObject* panel = itemDetailView.spawnedDetailViewPanel.get()) panel->destroy();
}

// Popups take turns: a task waits while another shows its requests, then takes every request
// that is waiting, so requests added meanwhile are shown by the next task.
platform::Task Inventory::ShowNewItems() {
    while (itemUpdateView.lockedForShowing)
        co_await platform::nextFrame();
    // No co_await stands between the end of the wait and this line, so another waiting task can't
    // slip in and take the lock as well.
    itemUpdateView.lockedForShowing = true;
    // Takes the whole list at once. If two items are added during a popup, the first waiting task
    // shows both, and the second finds nothing and merely holds the lock for a frame.
    std::vector<Entry> requests = std::move(itemUpdateView.newItems);
    itemUpdateView.newItems.clear();
    for (const Entry& request : requests) {
        const InventoryItem* item = request->item.get();
        const platform::TemplateRef none;
        if (platform::GameObject* panel = createPanel(
                itemUpdateView.newItemPanel_Template, item ? item->newItemOverridePanel : none,
                itemUpdateView.newitempanel_Parent.get(), itemUpdateView.uiItem))
            itemUpdateView.spawnedNewItemPanel.reset(panel);
        if (Inventory_UIItem* ui = itemUpdateView.uiItem.get()) {
            ui->SetItem(request);
            if (world()->tracing())
                world()->trace("newItemPanel", platform::Json{{"item", request->item.name()},
                                                              {"amount", request->amount}});
            co_await platform::seconds(itemUpdateView.panelActiveTime);
            // Asked for again through the handle, because the panel may have been destroyed during
            // the wait.
            if (platform::GameObject* shown = itemUpdateView.spawnedNewItemPanel.get())
                shown->destroy();
            co_await platform::nextFrame();
        } else {
            log::warning("The 'New Item Panel' for the inventory item '" +
                         (item ? item->itemName : request->item.name()) +
                         "' could not be created.");
        }
    }
    co_await platform::nextFrame();
    // Every path through the loop must reach this line; an early return above it would leave the
    // lock set and keep all later popup tasks waiting.
    itemUpdateView.lockedForShowing = false;
}

// --- translation terms ----------------------------------------------------------------------

std::vector<std::string> Inventory::getTranslatableTerms() const {
    std::vector<std::string> terms;
    // The texts are collected as they stand, so a term used by two items appears twice.
    for (const auto& item : catalog) {
        if (!item) continue;
        terms.push_back(item->itemName);
        terms.push_back(item->description);
        terms.push_back(item->consumeText);
    }
    return terms;
}

// --- helpers --------------------------------------------------------------------------------

void Inventory::verbose(const std::string& text) const {
    // Callers build their text before this check, so the cost of joining strings is paid even when
    // verbose logging is off.
    if (verboseDebug) log::info(text);
}

void Inventory::trace(const std::string& key, int before, int after) const {
    if (world()->tracing())
        world()->trace("item", platform::Json{{"item", key}, {"old", before}, {"new", after}});
}

} // namespace holdout

// --- entry fields ---------------------------------------------------------------------------

namespace holdout::platform {

void FieldCodec<Inventory::Entry>::read(Inventory::Entry& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // A fresh entry replaces the old one instead of being written over it, so whoever still holds
    // the old entry sees no change.
    v = std::make_shared<Inventory::C_ItemAmount>();
    fieldsOf<Inventory::C_ItemAmount>().readObject(*v, j, ctx);
}

Json FieldCodec<Inventory::Entry>::write(const Inventory::Entry& v) {
    // An empty entry is written as null, which read() turns back into an empty entry.
    return v ? fieldsOf<Inventory::C_ItemAmount>().writeObject(*v) : Json(nullptr);
}

Setter<Inventory::Entry> FieldCodec<Inventory::Entry>::compile(const Inventory::Entry&,
                                                               const Json& j, LoadContext&) {
    const Json* json = &j;
    // The setter keeps a pointer to the JSON, not a copy, so that data must outlive it. Reading
    // anew on each call gives every built object its own entry.
    return [json](Inventory::Entry& v, LoadContext& c) { read(v, *json, c); };
}

} // namespace holdout::platform
