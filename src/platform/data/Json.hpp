// The JSON value type of designer data and saved records. Keys keep their written order, so
// records come out in declared field order and designer files are read in the order written.
#pragma once

#include <nlohmann/json.hpp> // JSON parser and serialiser

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::platform {

using Json = nlohmann::ordered_json;

// Parses commented JSON (// and /* */ allowed; containers nested at most JsonReader::maxDepth
// levels). Returns nullopt and sets `error` ("line 2, column 5: ...") on failure. The JSON paths
// of keys written twice in an object go to `duplicateKeys` (the later value is kept).
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr,
                              std::vector<std::string>* duplicateKeys = nullptr);

// Compact text of a value (records, transcripts).
std::string compactJson(const Json& value);

// Reads a whole file into `out`; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& out);

} // namespace holdout::platform
