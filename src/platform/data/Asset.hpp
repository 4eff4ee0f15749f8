// Base of the designer asset types (items, quests, history events, card styles): an asset is one
// file assets/<kind>/<name>.json, and its name is the file's name. The catalog of its kind
// (AssetCatalog) sets the name when it reads the file; the rest is the asset type's own fields.
#pragma once

#include <string>

namespace holdout::platform {

struct Asset {
    // "medkit" for assets/items/medkit.json; set by the catalog, not designer data.
    std::string assetName;
};

} // namespace holdout::platform
