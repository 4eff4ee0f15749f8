// The schema command: each schema written in one step into the folder, which is made if needed.
#include "app/SchemaCommand.hpp"

#include <filesystem>
#include <iostream>

#include "app/CommandLine.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "tools/AtomicFile.hpp"
#include "tools/ContentKinds.hpp"
#include "tools/SchemaWriter.hpp"

namespace holdout::app {

// Writes the generated schemas, one file each, into the folder given or else the default game's.
// The constructor only binds the folder; execute() makes it, asks the writer for the schemas and
// stores them one after another.
SchemaCommand::SchemaCommand(Subcommand& app)
    : command_(app.subcommand("schema", "Write the JSON Schemas of every content file kind.")) {
    command_.option("dir", dir_,
                    "Folder to write them into (default: the bundled game's schemas/ folder)");
}

int SchemaCommand::execute() {
    const std::string dir = dir_.empty() ? CommandLine::defaultContentDir() + "/schemas" : dir_;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error to create_directories. The second test makes sure that the
    // path really is a folder, and as it may fail without an error code, the message adds a reason
    // only when there is one.
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "holdout schema: " << dir << ": cannot be made a folder"
                  << (ec ? " (" + ec.message() + ")" : "") << "\n";
        return CommandLine::failure;
    }
    tools::SchemaWriter writer(platform::TypeRegistry::global(), tools::ContentKinds::all());
    std::size_t written = 0;
    for (const auto& [file, schema] : writer.schemas()) {
        std::string error;
        // The first failure ends the command; schemas replaced before it stay in their new state.
        if (!tools::AtomicFile::replace(dir + "/" + file, schema.dump(2) + "\n", error)) {
            std::cerr << "holdout schema: " << error << "\n";
            return CommandLine::failure;
        }
        ++written;
    }
    std::cout << "schema: " << written << " schema(s) written to " << dir << "\n";
    return CommandLine::success;
}

} // namespace holdout::app
