// A list of inventory rows: one row (a template holding an Inventory_UIItem) per entry of the
// scene's inventory that the category filter lets through, rebuilt whenever the inventory
// changes, in inventory order, under the list's own object (whose layout group places them).
// Builds on Inventory.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/Inventory.hpp"
#include "records/ItemDefinitions.hpp"

namespace holdout {

class Inventory_UIItem;

class Inventory_UIItemList final : public platform::Component {
public:
    enum class E_ItemDisplayFilter : int { showAll = 0, showTypes = 1, hideTypes = 2 };

    // --- designer fields, in declaration order
    platform::Handle<Inventory> inventory; // the scene's, taken before the first frame
    platform::TemplateRef UITemplate;
    E_ItemDisplayFilter filterType = E_ItemDisplayFilter::showAll;
    std::vector<ItemDefinitions::E_ItemCategory> categoryFilter;  // no effect with showAll
    std::vector<platform::Handle<Inventory_UIItem>> listElements; // the rows shown

    static void describe(platform::TypeBuilder<Inventory_UIItemList>& t);

    // --- lifecycle
    // Takes the scene's inventory and follows its changes. A list that starts after the
    // inventory's first notice (on a screen opened later) shows what it holds at once.
    void start() override;
    void onDestroy() override;

    // --- the list
    void ActualizeUIList();
    // Whether the list shows `item`: never when the item is not visible, else by the filter.
    bool GetShowItem(const InventoryItem& item) const;

private:
    int subscription_ = 0;
};

} // namespace holdout

template <>
struct holdout::platform::EnumTraits<holdout::Inventory_UIItemList::E_ItemDisplayFilter> {
    static std::string_view typeName() { return "Inventory_UIItemList.E_ItemDisplayFilter"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "showAll"}, {1, "showTypes"}, {2, "hideTypes"}};
        return e;
    }
};
