// The docs command: the reference text from the registered types, written in one step.
#include "app/DocsCommand.hpp"

#include <iostream>

#include "app/CommandLine.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "tools/AtomicFile.hpp"
#include "tools/ContentKinds.hpp"
#include "tools/ReferenceWriter.hpp"

namespace holdout::app {

// The file argument is optional: `output_` already holds its default from the class, and keeps it
// when no argument is given.
DocsCommand::DocsCommand(Subcommand& app)
    : command_(app.subcommand("docs", "Write the reference of every type and field as Markdown.")) {
    command_.option("file", output_,
                    "File to write (default: docs/reference.md; - for standard output)");
}

int DocsCommand::execute() {
    tools::ReferenceWriter writer(platform::TypeRegistry::global(), tools::ContentKinds::all());
    // The whole text is built in memory before any output is touched.
    const std::string text = writer.markdown();
    // Only the exact text "-" selects standard output. This path returns before the closing
    // message, so a pipe receives nothing but the Markdown.
    if (output_ == "-") {
        std::cout << text;
        return CommandLine::success;
    }
    std::string error;
    // On failure `error` supplies the reason printed below, and the status is 1.
    if (!tools::AtomicFile::replace(output_, text, error)) {
        std::cerr << "holdout docs: " << error << "\n";
        return CommandLine::failure;
    }
    std::cout << "docs: reference written to " << output_ << "\n";
    return CommandLine::success;
}

} // namespace holdout::app
