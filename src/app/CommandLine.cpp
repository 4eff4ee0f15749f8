// Default content folder lookup.
#include "app/CommandLine.hpp"

#include <cstdlib>
#include <filesystem>

namespace holdout::app {

std::string CommandLine::defaultContentDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HOLDOUT_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path candidate : {exe.parent_path() / "../share/holdout/content", exe.parent_path() / "content"})
            if (fs::is_regular_file(candidate / "project.json", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return HOLDOUT_DEFAULT_CONTENT;
}

} // namespace holdout::app
