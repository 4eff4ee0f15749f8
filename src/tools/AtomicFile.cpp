// The temporary file is named after the target and the process, in the same folder, so the
// rename stays on one file system.
#include "tools/AtomicFile.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace holdout::tools {

bool AtomicFile::replace(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": cannot be written (" + std::strerror(errno) + ")";
            return false;
        }
        out << text;
        if (!out.flush()) {
            error = path + ": cannot be written (the disk may be full)";
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        error = path + ": cannot be replaced (" + ec.message() + ")";
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

} // namespace holdout::tools
