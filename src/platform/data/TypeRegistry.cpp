// Component type registry lookups.
#include "platform/data/TypeRegistry.hpp"

#include "platform/data/NearestNames.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

// Looks up component types by name or C++ type and builds components from them, over one registry
// created at the first call of global(). An unknown type gives null rather than an error, so
// callers such as the event list reader report it themselves.
TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = lookup_.find(name);
    return it == lookup_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byIndex_.find(type);
    return it == byIndex_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
    const ComponentType* t = find(name);
    return t ? t->create() : nullptr;
}

std::string TypeRegistry::nearestTypes(std::string_view name) const {
    std::vector<std::string_view> names;
    for (const auto& [typeName, type] : byName_)
        if (type->creatable()) names.push_back(typeName);
    std::string hint = NearestNames::didYouMean(name, names, 3);
    // No suggestion stays an empty string, without a stray separator.
    return hint.empty() ? hint : "; " + hint;
}

} // namespace holdout::platform
