// Scans the #include lines of src/ and judges each against the layer rules: the platform includes
// only itself, game code includes no front end and no command, a front end no command, only the
// window includes the window front end, and a platform folder only folders of lower layers (the
// folders of the object model, one layer, also each other).
#include "IncludeLayers.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace holdout::testing {
namespace {

namespace fs = std::filesystem;

// Bottom to top. The object model's folders (world, data, event, task, input) are one layer:
// a World builds GameObjects from designer data, their Components declare fields, bindings and
// frame tasks, and the World owns the Input, so these include one another by design.
struct PlatformFolder {
    std::string_view name;
    int layer;
};
constexpr std::array platformFolders{
    PlatformFolder{"math", 0},  PlatformFolder{"log", 1},   PlatformFolder{"text", 1},
    PlatformFolder{"prefs", 2}, PlatformFolder{"media", 2}, PlatformFolder{"services", 2},
    PlatformFolder{"world", 3}, PlatformFolder{"data", 3},  PlatformFolder{"event", 3},
    PlatformFolder{"task", 3},  PlatformFolder{"input", 3}, PlatformFolder{"record", 4},
    PlatformFolder{"ui", 4},    PlatformFolder{"audio", 4}, PlatformFolder{"anim", 5},
};
constexpr int objectModelLayer = 3;
constexpr int platformRootLayer = 6; // registration of every platform type

// The first folder of a path relative to src/ ("platform", "flow", ...), and the second.
std::string segment(const fs::path& relative, std::size_t index) {
    std::size_t i = 0;
    for (const auto& part : relative) {
        if (i++ == index) return part.string();
    }
    return {};
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// What the include names inside the tree: relative to the including file first (as the
// compiler looks for a quoted name), then to src/. Empty when it is no file of the tree.
fs::path resolve(const fs::path& root, const fs::path& includingFile, const std::string& name,
                 bool quoted) {
    if (quoted) {
        fs::path beside = includingFile.parent_path() / name;
        if (isFile(beside)) return fs::relative(fs::weakly_canonical(beside), root);
    }
    fs::path fromRoot = root / name;
    if (isFile(fromRoot)) return fs::relative(fs::weakly_canonical(fromRoot), root);
    return {};
}

// The folder of a file under platform/ ("data"), empty for a file at the platform's root.
std::string platformFolderOf(const fs::path& relative) {
    if (std::distance(relative.begin(), relative.end()) == 2) return {};
    return segment(relative, 1);
}

// The layer of a file under platform/: its folder's, or the root's for a file directly inside.
int layerOfPlatformFile(const fs::path& relative) {
    const std::string folder = platformFolderOf(relative);
    return folder.empty() ? platformRootLayer : platformLayer(folder);
}

std::string judge(const fs::path& from, const fs::path& to) {
    const std::string fromTop = segment(from, 0), toTop = segment(to, 0);
    const bool fromPlatform = fromTop == "platform", toPlatform = toTop == "platform";
    const bool toFrontEnd = toTop == "frontends", toCommand = toTop == "app";
    if (fromPlatform && !toPlatform) return "the platform includes nothing outside src/platform";
    if (fromPlatform) {
        const int fromLayer = layerOfPlatformFile(from), toLayer = layerOfPlatformFile(to);
        const std::string fromFolder = platformFolderOf(from), toFolder = platformFolderOf(to);
        if (fromLayer < 0)
            return "platform folder '" + fromFolder + "' has no place in the layer order";
        if (toLayer < 0)
            return "platform folder '" + toFolder + "' has no place in the layer order";
        if (fromFolder == toFolder || toLayer < fromLayer) return {};
        if (toLayer == fromLayer && fromLayer == objectModelLayer) return {};
        return "platform/" + fromFolder + " (layer " + std::to_string(fromLayer) +
               ") includes platform/" + toFolder + " (layer " + std::to_string(toLayer) +
               "): a layer includes only layers below it";
    }
    if (fromTop == "frontends") {
        if (toCommand) return "a front end includes no command (src/app)";
        // The window library is optional: the headless front end builds without it.
        if (segment(from, 1) != "sdl" && toFrontEnd && segment(to, 1) == "sdl")
            return "only the window front end includes src/frontends/sdl";
        return {};
    }
    if (fromTop == "app") {
        // `holdout` loads no window library; only the window program (app/window/) does.
        if (segment(from, 1) != "window" && toFrontEnd && segment(to, 1) == "sdl")
            return "only the window front end includes src/frontends/sdl";
        return {};
    }
    if (toFrontEnd || toCommand)
        return "game code includes no front end (src/frontends) and no command (src/app)";
    return {};
}

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".hpp" || ext == ".cpp" || ext == ".h" || ext == ".inl";
}

} // namespace

int platformLayer(const std::string& folder) {
    for (const auto& f : platformFolders)
        if (f.name == folder) return f.layer;
    return -1;
}

std::string IncludeViolation::describe() const {
    return file + ":" + std::to_string(line) + ": includes \"" + include + "\": " + rule;
}

std::vector<IncludeViolation> findIncludeViolations(const fs::path& sourceRoot) {
    const fs::path root = fs::weakly_canonical(sourceRoot);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<IncludeViolation> found;
    for (const auto& file : files) {
        const fs::path from = fs::relative(file, root);
        std::ifstream in(file);
        std::string text;
        for (int lineNo = 1; std::getline(in, text); ++lineNo) {
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const std::string name = m[2].str();
            const fs::path to = resolve(root, file, name, m[1].str() == "\"");
            if (to.empty()) continue;
            if (std::string rule = judge(from, to); !rule.empty())
                found.push_back({from.generic_string(), lineNo, name, std::move(rule)});
        }
    }
    return found;
}

} // namespace holdout::testing
