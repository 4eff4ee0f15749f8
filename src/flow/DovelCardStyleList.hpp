// A designer asset (assets/cardStyleLists/<name>.json) that collects card styles by name for
// lookup, and tells which of them are incomplete (no card template, no icon) for the designer
// checks. Builds on the card style catalog (DovelCardStyle, by typed reference).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/DovelCardStyle.hpp"
#include "platform/data/Asset.hpp"
#include "platform/data/AssetRef.hpp"
#include "platform/data/Fields.hpp"

namespace holdout {

class DovelCardStyleList : public platform::Asset {
public:
    static constexpr std::string_view assetKind = "cardStyleLists";

    struct C_CardStyleNamePair {
        platform::AssetRef<DovelCardStyle> style;
        static void describe(platform::Fields<C_CardStyleNamePair>& f);
    };

    // --- designer fields
    std::vector<C_CardStyleNamePair> cardStyles;

    static void describe(platform::Fields<DovelCardStyleList>& f);

    // --- queries
    // The first style in list order named exactly `style` (case counts), or nullptr.
    DovelCardStyle* GetStyle(const std::string& style) const;
    bool HasStyle(const std::string& style) const { return GetStyle(style) != nullptr; }
    // Whether a style of the list may replace the look a card template brings: always.
    bool GetOverwriteStyle(const std::string& style) const;
    // One line per missing part of each entry, in list order ("" when every style is complete).
    std::string GetCardStyleDefinitionErrors() const;
};

} // namespace holdout
