// The categories of inventory items. The first three are the engine's; a game extends the
// enumeration here with its own (the default game's medicine, provisions and gear), and
// inventory lists filter by them.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"

namespace holdout {

class ItemDefinitions {
public:
    enum class E_ItemCategory : int {
        none = 0,
        consumable = 1,
        non_consumable = 2,
        // --- the default game's categories
        medicine = 3,
        provisions = 4,
        gear = 5
    };
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::ItemDefinitions::E_ItemCategory> {
    static std::string_view typeName() { return "ItemDefinitions.E_ItemCategory"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "none"},     {1, "consumable"}, {2, "non_consumable"},
                                          {3, "medicine"}, {4, "provisions"}, {5, "gear"}};
        return e;
    }
};
