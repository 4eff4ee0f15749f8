// Commented-JSON parsing (through JsonReader) and compact output.
#include "platform/data/Json.hpp"

#include "platform/data/JsonReader.hpp"

namespace holdout::platform {

// Wraps a one-use JsonReader for parsing, and dumps values to a single line of text.
std::optional<Json> parseJson(std::string_view text, std::string* error,
                              std::vector<std::string>* duplicateKeys) {
    JsonReader reader;
    auto json = reader.read(text);
    // On success `error` keeps whatever the caller had in it.
    if (!json && error) *error = reader.error();
    // Replaces the caller's list even after a failure, with the repeats met before reading
    // stopped.
    if (duplicateKeys) *duplicateKeys = reader.duplicateKeys();
    return json;
}

std::string compactJson(const Json& value) {
    // Indent -1 puts everything on one line; `replace` writes U+FFFD for invalid UTF-8, where the
    // default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace holdout::platform
