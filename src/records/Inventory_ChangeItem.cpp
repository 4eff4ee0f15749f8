// Item changes applied to the scene's inventory.
#include "records/Inventory_ChangeItem.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "records/Inventory.hpp"
#include "records/InventoryItem.hpp"

namespace holdout {

// Applies changes of item amounts to the scene's Inventory, either a whole list held by a
// component or a single change passed in by a caller. AddItems hands each entry of its list to
// executeItemChange, which is static, so it works without a component, and which looks the
// Inventory up again on each call.
void Inventory_ChangeItem::itemModifier::describe(platform::Fields<itemModifier>& f) {
    f.field("modificationType", &itemModifier::modificationType)
        .field("item", &itemModifier::item)
        .field("itemAmountAdd", &itemModifier::itemAmountAdd)
        .field("itemAmountSet", &itemModifier::itemAmountSet);
}

void Inventory_ChangeItem::describe(platform::TypeBuilder<Inventory_ChangeItem>& t) {
    t.field("itemChanges", &Inventory_ChangeItem::itemChanges);
    t.op("AddItems", &Inventory_ChangeItem::AddItems);
}

void Inventory_ChangeItem::AddItems() {
    for (const itemModifier& change : itemChanges)
        executeItemChange(change);
}

void Inventory_ChangeItem::executeItemChange(const itemModifier& change) {
    Inventory* inventory = Inventory::instance();
    if (!inventory) {
        log::error("Item change of '" + change.item.name() +
                   "' needs an Inventory in the scene; it was skipped.");
        return;
    }
    // A change left at its defaults adds 1. Both known cases return, so only a value outside the
    // enumeration reaches the warning below, and no amount changes then.
    switch (change.modificationType) {
    case E_ItemModificationType::add:
        inventory->AddItemAmount(change.item.get(), change.itemAmountAdd);
        return;
    case E_ItemModificationType::set:
        inventory->SetItemAmount(change.item.get(), change.itemAmountSet);
        return;
    }
    log::warning("The Item modification type '" + platform::enumText(change.modificationType) +
                 "' is unknown.");
}

} // namespace holdout
