// Appending a report line; the folder is made on the first report.
#include "platform/services/LocalAnalyticsSink.hpp"

#include <filesystem>
#include <fstream>

namespace holdout::platform {

namespace {
// The event name as a JSON string (names are designer words; quotes and controls are escaped).
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
            continue;
        }
        out += c;
    }
    return out + "\"";
}
} // namespace

bool LocalAnalyticsSink::report(std::string_view event, std::string_view json) {
    ++reports_;
    if (file_.empty()) return true;
    std::error_code ec;
    const std::filesystem::path path(file_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << "{\"event\":" << quoted(event) << ",\"report\":" << json << "}\n";
    return static_cast<bool>(out.flush());
}

} // namespace holdout::platform
