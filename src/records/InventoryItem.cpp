// Item asset fields.
#include "records/InventoryItem.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

// The three colours form a nested record that the item holds under itemColors.
void InventoryItem::C_ItemColors::describe(platform::Fields<C_ItemColors>& f) {
    f.field("iconColor", &C_ItemColors::iconColor)
        .field("primaryColor", &C_ItemColors::primaryColor)
        .field("secondaryColor", &C_ItemColors::secondaryColor);
}

// Inventory depends on several of these fields: maxItems caps an entry already held, category
// selects the category events, the two override panels replace the inventory's default templates,
// and itemName, description and consumeText are handed out as translation terms.
void InventoryItem::describe(platform::Fields<InventoryItem>& f) {
    f.field("itemName", &InventoryItem::itemName)
        .field("description", &InventoryItem::description)
        .field("consumeText", &InventoryItem::consumeText)
        .field("image", &InventoryItem::image)
        .field("maxItems", &InventoryItem::maxItems)
        .field("visible", &InventoryItem::visible)
        .field("consumeType", &InventoryItem::consumeType)
        .field("category", &InventoryItem::category)
        .field("newItemOverridePanel", &InventoryItem::newItemOverridePanel)
        .field("detailItemOverridePanel", &InventoryItem::detailItemOverridePanel)
        .field("itemColors", &InventoryItem::itemColors)
        .field("consumeConditions", &InventoryItem::consumeConditions)
        .field("consumeEffect", &InventoryItem::consumeEffect);
}

} // namespace holdout
