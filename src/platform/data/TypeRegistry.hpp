// The registry of component types by designer name. It is filled once per process, before any
// World runs, by explicit registration calls of the platform and the game (static libraries
// would drop self-registering objects), and is read-only afterwards, so Worlds on several
// threads share it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <unordered_map>

#include "platform/data/ComponentType.hpp"
#include "platform/data/TypeBuilder.hpp"

namespace holdout::platform {

class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T> ComponentType& add(std::string name) {
        auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)));
        if constexpr (!std::is_abstract_v<T>) {
            type->create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        TypeBuilder<T> builder(*type);
        T::describe(builder);
        ComponentType& ref = *type;
        byIndex_[ref.type()] = &ref;
        lookup_[name] = &ref;
        byName_[std::move(name)] = std::move(type);
        return ref;
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    template <class T> const ComponentType* find() const { return find(std::type_index(typeid(T))); }
    std::unique_ptr<Component> create(std::string_view name) const;
    // "; did you mean ValueScript?" for a misspelt type name, or "" when no creatable type is near.
    std::string nearestTypes(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& all() const {
        return byName_;
    }

private:
    // Hashes names for lookups by string_view without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_; // sorted listing
    // Every component of every build looks its type up by name: a hash index beside the listing.
    std::unordered_map<std::string, const ComponentType*, NameHash, std::equal_to<>> lookup_;
    std::unordered_map<std::type_index, ComponentType*> byIndex_;
};

} // namespace holdout::platform
