// One moment of the game's chronicle, a designer asset (assets/history/<key>.json): its key is
// the file's name, its title and description are translation terms, and it carries a picture.
// Read once per World into the history catalog (platform AssetCatalog); card answers enter it on
// the timeline by typed reference (AssetRef<HistoryEvent>).
#pragma once

#include <string>
#include <string_view>

#include "platform/data/Asset.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/Sprite.hpp"

namespace holdout {

class HistoryEvent : public platform::Asset {
public:
    static constexpr std::string_view assetKind = "history";

    // --- designer fields, in declaration order
    std::string title = "NewHistoryEvent";
    std::string description = "A new history event. There was no description added.";
    platform::Sprite image;

    static void describe(platform::Fields<HistoryEvent>& f);

    // The event's key: the asset's name ("bridge_falls"), not its title.
    const std::string& key() const { return assetName; }
};

} // namespace holdout
