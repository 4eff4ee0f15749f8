// Commented-JSON parsing and compact output with readable error positions.
#include "platform/data/Json.hpp"

#include <fstream>
#include <sstream>

namespace holdout::platform {

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        if (error) {
            // Turn the byte offset into line and column, which is what a designer can use.
            std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
            int line = 1, column = 1;
            for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            std::string what = e.what();
            auto pos = what.find("syntax error");
            *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     (pos == std::string::npos ? what : what.substr(pos));
        }
        return std::nullopt;
    }
}

std::string compactJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

} // namespace holdout::platform
