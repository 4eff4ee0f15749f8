// Names of designer enumerations. An enumeration used in designer data specialises EnumTraits
// with its type name and its (value, name) entries; designer files may give either.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace holdout::platform {

struct EnumEntry {
    int value;
    std::string_view name;
};

template <class E> struct EnumTraits; // static std::string_view typeName(); static std::span<const EnumEntry> entries();

template <class E, class = void> struct HasEnumTraits : std::false_type {};
template <class E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::entries())>> : std::true_type {};

template <class E> std::string_view enumName(E value) {
    for (const auto& e : EnumTraits<E>::entries())
        if (e.value == static_cast<int>(value)) return e.name;
    return {};
}

// The enumerator name, or the number in decimal for a value outside the list.
template <class E> std::string enumText(E value) {
    auto name = enumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

template <class E> std::optional<E> enumFromName(std::string_view name) {
    for (const auto& e : EnumTraits<E>::entries())
        if (e.name == name) return static_cast<E>(e.value);
    return std::nullopt;
}

template <class E> bool enumHasValue(int value) {
    for (const auto& e : EnumTraits<E>::entries())
        if (e.value == value) return true;
    return false;
}

} // namespace holdout::platform
