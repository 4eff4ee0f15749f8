// One kind of inventory item, a designer asset (assets/items/<key>.json): its key is the file's
// name, its texts are translation terms, and it says how many the inventory may hold, whether
// lists show it, how it is used up (consume conditions and the effect of using it from a view),
// its category and colours, and panels that replace the inventory's default ones for it.
// Read once per World into the item catalog (platform AssetCatalog); cards, conditions and the
// inventory refer to it by typed reference (AssetRef<InventoryItem>).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/Asset.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/math/Color.hpp"
#include "records/ItemDefinitions.hpp"
#include "rules/ConditionsAndEffects.hpp"

namespace holdout {

class InventoryItem : public platform::Asset {
public:
    static constexpr std::string_view assetKind = "items";

    enum class E_ItemConsumeType : int { nonConsumable = 0, consumable = 1 };

    // The tints the item views give their icon, primary and secondary graphics.
    struct C_ItemColors {
        platform::Color iconColor{1, 1, 1, 1};
        platform::Color primaryColor{1, 1, 1, 1};
        platform::Color secondaryColor{1, 1, 1, 1};
        static void describe(platform::Fields<C_ItemColors>& f);
    };

    // --- designer fields, in declaration order
    std::string itemName = "NewItem";
    std::string description = "A new item. There was no description added.";
    std::string consumeText = "Consume";
    platform::Sprite image;
    int maxItems = 99;
    bool visible = true;
    E_ItemConsumeType consumeType = E_ItemConsumeType::nonConsumable;
    ItemDefinitions::E_ItemCategory category = ItemDefinitions::E_ItemCategory::none;
    platform::TemplateRef newItemOverridePanel;
    platform::TemplateRef detailItemOverridePanel;
    C_ItemColors itemColors;
    ConditionsAndEffects::C_Conditions consumeConditions;
    ConditionsAndEffects::C_Changes consumeEffect; // the view applies it before consuming

    static void describe(platform::Fields<InventoryItem>& f);

    // The item's key: the asset's name ("medkit").
    const std::string& key() const { return assetName; }
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::InventoryItem::E_ItemConsumeType> {
    static std::string_view typeName() { return "InventoryItem.E_ItemConsumeType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "nonConsumable"}, {1, "consumable"}};
        return e;
    }
};
