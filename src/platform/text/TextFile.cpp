// Whole-file reads through the standard streams; a folder opens as a stream but is no file.
#include "platform/text/TextFile.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace holdout::platform {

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
