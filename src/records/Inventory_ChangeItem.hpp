// An item change: the record card answers carry as an extra change (itemModifier: add to or set
// an item's amount), and the component that applies a list of them when a designer event calls
// AddItems (a starting kit at a new reign, a reward). Changes go to the scene's Inventory.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/data/AssetRef.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class InventoryItem;

class Inventory_ChangeItem final : public platform::Component {
public:
    enum class E_ItemModificationType : int { add = 0, set = 1 };

    // One change of an inventory item's amount.
    struct itemModifier {
        E_ItemModificationType modificationType = E_ItemModificationType::add;
        platform::AssetRef<InventoryItem> item;
        int itemAmountAdd = 1; // may be negative
        int itemAmountSet = 0;

        static void describe(platform::Fields<itemModifier>& f);
    };

    // --- designer fields
    std::vector<itemModifier> itemChanges;

    static void describe(platform::TypeBuilder<Inventory_ChangeItem>& t);

    // --- bindable operations
    // Every change of itemChanges, in order.
    void AddItems();

    // --- applying one change (card results, this component)
    // add: AddItemAmount(item, itemAmountAdd); set: SetItemAmount(item, itemAmountSet).
    static void executeItemChange(const itemModifier& change);
};

} // namespace holdout

template <>
struct holdout::platform::EnumTraits<holdout::Inventory_ChangeItem::E_ItemModificationType> {
    static std::string_view typeName() { return "Inventory_ChangeItem.E_ItemModificationType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "add"}, {1, "set"}};
        return e;
    }
};
