// One inventory entry shown in a panel: a list row, the detail panel or a new-item popup. It
// fills the panel's widgets from the entry (picture, translated name, description and consume
// label, amount, tints) and offers the consume and select actions to its buttons. Every widget is
// optional. Builds on Inventory and the item asset it shows.
#pragma once

#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/Inventory.hpp"

namespace holdout {

class Inventory_UIItem final : public platform::Component {
public:
    // --- designer fields, in declaration order
    Inventory::Entry itemAmount; // the entry shown
    platform::Handle<platform::Text> amountText;
    platform::Handle<platform::Image> itemImage;
    platform::Handle<platform::Text> itemText;
    platform::Handle<platform::Text> descriptionText;
    platform::Handle<platform::Button> consumeButton; // its interactable state is set here
    platform::Handle<platform::Text> consumeText;
    std::vector<platform::Handle<platform::Graphic>> iconGraphics;      // tinted with iconColor
    std::vector<platform::Handle<platform::Graphic>> primaryGraphics;   // with primaryColor
    std::vector<platform::Handle<platform::Graphic>> secondaryGraphics; // with secondaryColor

    static void describe(platform::TypeBuilder<Inventory_UIItem>& t);

    // --- showing an entry
    void SetItem(const Inventory::Entry& entry);

    // --- bindable operations
    // The item's consume effect, then one item consumed, then the amount and button refreshed.
    void ConsumeItem();
    // Opens the detail panel of this entry.
    void SelectItem();
    // The amount as it is now; the button usable while some are held and the item's consume
    // conditions hold.
    void ActualizeAfterConsume();

private:
    static void write(const platform::Handle<platform::Text>& text, const std::string& value);
};

} // namespace holdout
