// Reads commented JSON text into a Json tree through nlohmann's event parser, with the limits
// designer files and saved records need: containers nest at most `maxDepth` levels (deeper text
// would exhaust the stack of every recursive walk of the tree), a key written twice in one
// object is noted with its JSON path, and every failure of the library (syntax, a number out of
// range) becomes a message with line and column instead of an exception.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.hpp"

namespace holdout::platform {

class JsonReader {
public:
    // Far above any designer file or record (scenes nest a few dozen levels).
    static constexpr std::size_t maxDepth = 256;

    // The value of `text`, or nullopt with error() set: the JSON path where reading stopped, line
    // and column, and what was wrong ("/list/2: line 3, column 7: syntax error ..."); nesting too
    // deep is told by line and column only.
    std::optional<Json> read(std::string_view text);
    const std::string& error() const { return error_; }
    // The JSON paths ("/objects/0/name") of keys written more than once in their object; the
    // tree keeps the last value, at the place of the first, as the library's own reader does.
    const std::vector<std::string>& duplicateKeys() const { return duplicateKeys_; }

private:
    struct Events;
    std::string error_;
    std::vector<std::string> duplicateKeys_;
};

} // namespace holdout::platform
