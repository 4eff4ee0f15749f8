// Item panels: filling the widgets from an entry, and the consume and select actions.
#include "records/Inventory_UIItem.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "records/TranslationManager.hpp"

namespace holdout {

// Draws one inventory entry into a panel's widgets and carries out the actions of its buttons.
// SetItem stores the entry before it fills the widgets, and the actions later work on that stored
// entry, not on what the widgets show. ConsumeItem ends in ActualizeAfterConsume, which refreshes
// only what consuming can alter, the amount and the button, and leaves texts, picture and tints as
// SetItem drew them.
void Inventory_UIItem::describe(platform::TypeBuilder<Inventory_UIItem>& t) {
    t.field("itemAmount", &Inventory_UIItem::itemAmount)
        .field("amountText", &Inventory_UIItem::amountText)
        .field("itemImage", &Inventory_UIItem::itemImage)
        .field("itemText", &Inventory_UIItem::itemText)
        .field("descriptionText", &Inventory_UIItem::descriptionText)
        .field("consumeButton", &Inventory_UIItem::consumeButton)
        .field("consumeText", &Inventory_UIItem::consumeText)
        .field("iconGraphics", &Inventory_UIItem::iconGraphics)
        .field("primaryGraphics", &Inventory_UIItem::primaryGraphics)
        .field("secondaryGraphics", &Inventory_UIItem::secondaryGraphics);
    t.op("ConsumeItem", &Inventory_UIItem::ConsumeItem)
        .op("SelectItem", &Inventory_UIItem::SelectItem)
        .op("ActualizeAfterConsume", &Inventory_UIItem::ActualizeAfterConsume);
}

// Resolves the handle on each call and skips a widget that isn't there, which is what lets the
// callers write every text without testing for it.
void Inventory_UIItem::write(const platform::Handle<platform::Text>& text,
                             const std::string& value) {
    if (platform::Text* t = text.get()) t->setText(value);
}

// --- showing an entry -----------------------------------------------------------------------

void Inventory_UIItem::SetItem(const Inventory::Entry& entry) {
    // Stored ahead of the check, so an empty entry also replaces the old one, and ConsumeItem then
    // has nothing to act on.
    itemAmount = entry;
    if (!entry || !entry->item) return;
    InventoryItem& item = *entry->item.get();
    if (platform::Image* image = itemImage.get()) image->setSprite(item.image);
    write(itemText, TranslationManager::translateIfAvail(item.itemName));
    write(amountText, std::to_string(entry->amount));
    write(descriptionText, TranslationManager::translateIfAvail(item.description));
    write(consumeText, TranslationManager::translateIfAvail(item.consumeText));
    if (platform::Button* button = consumeButton.get()) {
        // Conditions are tested only for consumable items; a nonConsumable one turns the button
        // off whatever its conditions say. An unknown type leaves the button as it was.
        switch (item.consumeType) {
        case InventoryItem::E_ItemConsumeType::nonConsumable:
            button->setInteractable(false);
            break;
        case InventoryItem::E_ItemConsumeType::consumable:
            button->setInteractable(item.consumeConditions.AreConditionsMet());
            break;
        default:
            log::warning("Inventory consume type '" + platform::enumText(item.consumeType) +
                         "' is unknown.");
            break;
        }
    }
    // Gives one colour to a whole list of graphics; unset handles are passed over and an empty
    // list does nothing.
    auto tint = [](const std::vector<platform::Handle<platform::Graphic>>& graphics,
                   const platform::Color& c) {
        for (const auto& g : graphics)
            if (platform::Graphic* graphic = g.get()) graphic->setColor(c);
    };
    tint(iconGraphics, item.itemColors.iconColor);
    tint(primaryGraphics, item.itemColors.primaryColor);
    tint(secondaryGraphics, item.itemColors.secondaryColor);
}

// --- bindable operations --------------------------------------------------------------------

void Inventory_UIItem::ConsumeItem() {
    if (!itemAmount || !itemAmount->item) return;
    Inventory* inventory = Inventory::instance();
    // Tested before the effect runs. Otherwise the player would get the effect with no Inventory
    // there to take the item from.
    if (!inventory) {
        log::error("Consuming '" + itemAmount->item.name() +
                   "' needs an Inventory in the scene; it was skipped.");
        return;
    }
    // One pointer serves both calls, so the item whose effect ran is the item that is consumed.
    InventoryItem* item = itemAmount->item.get();
    item->consumeEffect.ExecuteEffect();
    inventory->ConsumeItem(item);
    ActualizeAfterConsume();
}

void Inventory_UIItem::SelectItem() {
    if (Inventory* inventory = Inventory::instance())
        inventory->SelectItem(itemAmount);
    else
        log::error("Selecting an item needs an Inventory in the scene; nothing was selected.");
}

void Inventory_UIItem::ActualizeAfterConsume() {
    platform::Button* button = consumeButton.get();
    // Without an entry there is no amount to write, so only the button is switched off.
    if (!itemAmount) {
        if (button) button->setInteractable(false);
        return;
    }
    write(amountText, std::to_string(itemAmount->amount));
    const InventoryItem* item = itemAmount->item.get();
    // The order of the tests matters: the item is checked for null before its conditions are read,
    // and the conditions are evaluated only while the amount is above 0. If consuming takes the
    // amount from 1 to 0, the text reads "0" and the button goes off even if the conditions still
    // hold.
    if (button)
        button->setInteractable(item && itemAmount->amount > 0 &&
                                item->consumeConditions.AreConditionsMet());
}

} // namespace holdout
