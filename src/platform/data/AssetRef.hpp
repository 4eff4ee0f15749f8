// A typed reference to a designer asset (AssetCatalog<T>): written as the asset's name
// ("medkit" names assets/items/medkit.json), resolved while the designer data is read and
// checked there, so a name that matches no asset of the kind is a content error at the field
// that names it. It holds the name either way. Read without a World (saved records) it keeps
// only the name; any other form a saved record may carry for it reads as no asset.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/AssetCatalog.hpp" // resolving a name reads the catalog of its kind
#include "platform/data/FieldCodec.hpp"

namespace holdout::platform {

template <class T> class AssetRef {
public:
    AssetRef() = default;
    // A reference to an asset of a catalog (nullptr: none).
    AssetRef(T* asset) : asset_(asset), name_(asset ? asset->assetName : std::string()) {}

    // The asset, or nullptr when none is named or the name matched no asset.
    T* get() const { return asset_; }
    T* operator->() const { return asset_; }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    // The name as written (also when it matched nothing); empty when none is named.
    const std::string& name() const { return name_; }
    void reset() {
        asset_ = nullptr;
        name_.clear();
    }

    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.asset_ == b.asset_ && a.name_ == b.name_;
    }

private:
    template <class, class> friend struct FieldCodec;
    T* asset_ = nullptr;
    std::string name_;
};

template <class T> struct FieldCodec<AssetRef<T>> {
    static std::string typeName() { return std::string(T::assetKind) + " asset"; }
    static void read(AssetRef<T>& v, const Json& j, LoadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            // A saved record may hold another serialiser's form of the link; the owner restores
            // it from its own key. In designer data the name is the only form.
            if (ctx.world() || !j.is_object())
                ctx.expected("the name of an asset in assets/" + std::string(T::assetKind), j);
            return;
        }
        v.name_ = j.get<std::string>();
        if (v.name_.empty() || !ctx.world()) return;
        v.asset_ = AssetCatalog<T>::of(*ctx.world()).find(v.name_);
        if (!v.asset_)
            ctx.error("no " + std::string(T::assetKind) + " asset '" + v.name_ + "' (" +
                      AssetCatalog<T>::fileOf(v.name_) + ")");
    }
    static Json write(const AssetRef<T>& v) {
        return v.name().empty() ? Json(nullptr) : Json(v.name());
    }
};

} // namespace holdout::platform
