// The JSON value type of designer data and saved records. Keys keep their written order, so
// records come out in declared field order and designer files are read in the order written.
#pragma once

#include <nlohmann/json.hpp> // JSON parser and serialiser

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility> // std::in_range
#include <vector>

namespace holdout::platform {

using Json = nlohmann::ordered_json;

// Parses commented JSON (// and /* */ allowed; containers nested at most JsonReader::maxDepth
// levels). Returns nullopt and sets `error` ("line 2, column 5: ...") on failure. The JSON paths
// of keys written twice in an object go to `duplicateKeys` (the later value is kept).
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr,
                              std::vector<std::string>* duplicateKeys = nullptr);

// The number `j` holds as a T, when T can hold it: for integer types a whole number in T's range,
// for floating types a finite number within T's range. Nullopt for anything else, so designer
// numbers never go through a conversion that is undefined or silently wraps.
template <class T> std::optional<T> numberAs(const Json& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            return std::in_range<T>(v) ? std::optional<T>(static_cast<T>(v)) : std::nullopt;
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            return std::in_range<T>(v) ? std::optional<T>(static_cast<T>(v)) : std::nullopt;
        }
        if (!j.is_number_float()) return std::nullopt;
        double d = j.get<double>();
        // T's range is [-2^digits, 2^digits) for signed types and [0, 2^digits) for unsigned.
        const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double begin = std::is_signed_v<T> ? -end : 0.0;
        if (!std::isfinite(d) || std::floor(d) != d || d < begin || d >= end) return std::nullopt;
        return static_cast<T>(d);
    } else {
        if (!j.is_number()) return std::nullopt;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    }
}

// Compact text of a value (records, transcripts).
std::string compactJson(const Json& value);

} // namespace holdout::platform
