// Every designer asset of one kind (assets/<kind>/<name>.json), read once per World on first use
// and kept as long as its AssetDatabase: in name order, each asset at a stable address, found by
// name. T derives from Asset, names its folder in `static constexpr std::string_view assetKind`
// and declares its fields with describe(Fields<T>&). Content errors of an asset file are logged
// with the file and JSON path, and the asset keeps its defaults where its data is wrong; a file
// that does not parse is left out of the catalog.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/data/Asset.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

template <class T> class AssetCatalog {
public:
    // The catalog of T's kind in `world`'s content, read on the first call.
    static AssetCatalog& of(World& world) {
        static_assert(std::is_base_of_v<Asset, T>, "catalog assets derive from Asset");
        std::shared_ptr<void>& slot = world.assets().catalogSlot(std::type_index(typeid(T)));
        if (!slot) {
            auto catalog = std::make_shared<AssetCatalog>();
            // Published before it is read: an asset may refer to another of its own kind, and
            // its reference finds the catalog (with every name already listed) while it loads.
            slot = catalog;
            catalog->load(world);
        }
        return *static_cast<AssetCatalog*>(slot.get());
    }

    // --- queries
    // In name order (the order of the files' names).
    const std::vector<T*>& all() const { return ordered_; }
    std::size_t size() const { return ordered_.size(); }
    // The asset named `name`, or nullptr.
    T* find(std::string_view name) const {
        auto it = std::lower_bound(ordered_.begin(), ordered_.end(), name,
                                   [](const T* a, std::string_view n) { return a->assetName < n; });
        return it != ordered_.end() && (*it)->assetName == name ? *it : nullptr;
    }
    // "assets/items/medkit.json"
    static std::string fileOf(std::string_view name) {
        return "assets/" + std::string(T::assetKind) + "/" + std::string(name) + ".json";
    }

private:
    void load(World& world) {
        AssetDatabase& assets = world.assets();
        // First every file that parses is listed, then the fields are read: references between
        // assets of the kind resolve whatever their order.
        std::vector<Json> data;
        for (const std::string& name : assets.assetNames(T::assetKind)) {
            std::string error;
            auto json = assets.assetData(T::assetKind, name, &error);
            if (!json) {
                log::error(error);
                continue;
            }
            auto asset = std::make_unique<T>();
            asset->assetName = name;
            ordered_.push_back(asset.get());
            owned_.push_back(std::move(asset));
            data.push_back(std::move(*json));
        }
        for (std::size_t i = 0; i < owned_.size(); ++i) {
            LoadContext ctx(assets.resolve(fileOf(owned_[i]->assetName)), &world);
            FieldCodec<T>::read(*owned_[i], data[i], ctx);
            ctx.resolveDeferred();
        }
    }

    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> ordered_;
};

} // namespace holdout::platform
