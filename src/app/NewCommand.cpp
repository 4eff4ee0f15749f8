// New game: the target folder is checked first (nothing is written unless it is new or empty),
// then every file of the new-game folder is copied with the game's id and title filled in
// ({{gameId}}, {{title}}), each created exclusively so that no file is ever overwritten, and the
// JSON Schemas of the content kinds written into its schemas/ folder from the field
// declarations of this build, which the new files name in their "$schema" keys.
#include "app/NewCommand.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/CommandLine.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/text/TextFile.hpp"
#include "tools/ContentKinds.hpp"
#include "tools/SchemaWriter.hpp"

namespace holdout::app {
namespace fs = std::filesystem;

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// A JSON string's content: the title goes inside quotes in project.json.
std::string jsonText(const std::string& text) {
    std::string quoted = platform::Json(text).dump();
    return quoted.substr(1, quoted.size() - 2);
}

// Creates `path` with `bytes`; fails when it exists ("wx": exclusive creation).
bool writeNew(const fs::path& path, const std::string& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wbx");
    if (!f) {
        error = path.string() + ": cannot be created";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) error = path.string() + ": could not be written";
    return written && closed;
}

} // namespace

NewCommand::NewCommand(Subcommand& app)
    : command_(app.subcommand("new", "Write a minimal playable game into a new or empty folder.")) {
    command_.option("dir", dir_, "Folder to create (or an empty one)").required();
    command_.option("--title", title_, "The game's title (default: the folder's name)");
}

std::string NewCommand::templateDir() {
    if (const char* env = std::getenv("HOLDOUT_NEW_GAME"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path candidate : {exe.parent_path() / "../share/holdout/content-new",
                                   exe.parent_path() / "content-new"})
            if (fs::is_regular_file(candidate / "project.json", ec))
                return fs::weakly_canonical(candidate, ec).string();
    }
    return HOLDOUT_NEW_GAME;
}

std::string NewCommand::gameIdFor(const std::string& folderName) {
    std::string id;
    for (unsigned char c : folderName) {
        if (std::isalnum(c))
            id += static_cast<char>(std::tolower(c));
        else if (!id.empty() && id.back() != '-')
            id += '-';
    }
    while (!id.empty() && id.back() == '-')
        id.pop_back();
    return id.empty() ? "new-game" : id;
}

int NewCommand::execute() {
    const fs::path target = fs::path(dir_).lexically_normal();
    std::error_code ec;
    const auto status = fs::symlink_status(target, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(fs::status(target, ec))) {
            std::cerr << "holdout new: '" << dir_
                      << "' exists and is not a folder; nothing was written\n";
            return CommandLine::failure;
        }
        if (!fs::is_empty(target, ec) || ec) {
            std::cerr << "holdout new: '" << dir_
                      << "' is not empty; a new game is written only into a new or empty folder, "
                         "so nothing was written\n";
            return CommandLine::failure;
        }
    }
    const fs::path source = templateDir();
    if (!fs::is_regular_file(source / "project.json", ec)) {
        std::cerr << "holdout new: the new-game files are missing (" << source.string()
                  << "/project.json); set HOLDOUT_NEW_GAME to their folder\n";
        return CommandLine::failure;
    }
    // Every file first, so that a broken installation writes nothing.
    struct File {
        fs::path relative;
        std::string bytes;
    };
    std::vector<File> files;
    for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        File f{fs::relative(it->path(), source, ec), {}};
        if (!platform::readTextFile(it->path().string(), f.bytes)) {
            std::cerr << "holdout new: " << it->path().string()
                      << ": cannot be read; nothing was written\n";
            return CommandLine::failure;
        }
        files.push_back(std::move(f));
    }
    if (ec) {
        std::cerr << "holdout new: " << source.string() << ": " << ec.message()
                  << "; nothing was written\n";
        return CommandLine::failure;
    }
    // The schemas as `holdout schema` writes them, made now so that they fit this build's types.
    tools::SchemaWriter schemas(platform::TypeRegistry::global(), tools::ContentKinds::all());
    for (const auto& [file, schema] : schemas.schemas()) files.push_back({fs::path("schemas") / file, schema.dump(2) + "\n"});
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        name = fs::absolute(target, ec).filename().string();
    const std::string title = title_.empty() ? name : title_;
    const std::string id = gameIdFor(name);

    fs::create_directories(target, ec);
    if (ec) {
        std::cerr << "holdout new: '" << dir_ << "' cannot be created: " << ec.message() << "\n";
        return CommandLine::failure;
    }
    for (File& f : files) {
        replaceAll(f.bytes, "{{gameId}}", id);
        replaceAll(f.bytes, "{{title}}", jsonText(title));
        const fs::path path = target / f.relative;
        fs::create_directories(path.parent_path(), ec);
        std::string error;
        if (ec || !writeNew(path, f.bytes, error)) {
            std::cerr << "holdout new: "
                      << (error.empty() ? path.string() + ": " + ec.message() : error) << "\n";
            return CommandLine::failure;
        }
    }
    std::cout << "holdout new: wrote '" << title << "' (game id " << id << ", " << files.size()
              << " files) to " << target.string() << "\n"
              << "  play it:   holdout play --content " << target.string() << "\n"
              << "  check it:  holdout check --content " << target.string() << "\n";
    return CommandLine::success;
}

} // namespace holdout::app
