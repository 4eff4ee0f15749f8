// The item change record that card answers carry as an extra change (and, later, the change
// component that holds a list of them). For now only the record: the inventory that applies it
// is not built yet, so the item is the catalog entry's asset name ("medkit").
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"

namespace holdout {

class Inventory_ChangeItem {
public:
    enum class E_ItemModificationType : int { add = 0, set = 1 };

    // One change of an inventory item's amount.
    struct itemModifier {
        E_ItemModificationType modificationType = E_ItemModificationType::add;
        std::string item; // asset name of the inventory catalog entry, until the catalog exists
        int itemAmountAdd = 1; // may be negative
        int itemAmountSet = 0;

        static void describe(platform::Fields<itemModifier>& f) {
            f.field("modificationType", &itemModifier::modificationType)
                .field("item", &itemModifier::item)
                .field("itemAmountAdd", &itemModifier::itemAmountAdd)
                .field("itemAmountSet", &itemModifier::itemAmountSet);
        }
    };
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
