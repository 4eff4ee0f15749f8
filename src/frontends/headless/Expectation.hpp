// One expectation of a test plan tested against what the game holds: a field's value (as the
// inspector writes it) compared with the value a script line gives. Numbers compare as numbers
// (equal within float precision, since fields are stored as floats), anything else as JSON or
// text. Used by the script driver for `expect` lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/Json.hpp"

namespace holdout::headless {

class Expectation {
public:
    // Whether `actual` stands in relation `op` ("==", "!=", "<", "<=", ">", ">=", "contains")
    // to the value written as `expected` (JSON, or bare text taken as a string). False also
    // when the comparison cannot be made (a non-number with <), with `why` saying so.
    static bool holds(const platform::Json& actual, std::string_view op,
                      const std::string& expected, std::string& why);
    // The value a script line gives: its JSON reading, or the text itself as a string.
    static platform::Json valueOf(const std::string& text);
    // The field at `path` ("value", "cardIndex.groupIndex", "groupCards.0") inside a component's
    // fields, or nullptr when there is none.
    static const platform::Json* field(const platform::Json& fields, std::string_view path);
};

} // namespace holdout::headless
