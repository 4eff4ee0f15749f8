// Commented-JSON parsing (through JsonReader) and compact output.
#include "platform/data/Json.hpp"

#include "platform/data/JsonReader.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace holdout::platform {

std::optional<Json> parseJson(std::string_view text, std::string* error,
                              std::vector<std::string>* duplicateKeys) {
    JsonReader reader;
    auto json = reader.read(text);
    if (!json && error) *error = reader.error();
    if (duplicateKeys) *duplicateKeys = reader.duplicateKeys();
    return json;
}

std::string compactJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool readTextFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false; // a folder opens, but reads nothing
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

} // namespace holdout::platform
