// The cards command's options and output: problems on standard error, prefixed with the
// subcommand, and the summary line on standard output.
#include "app/CardsCommand.hpp"

#include <iostream>

#include "app/CommandLine.hpp"
#include "tools/CardTextColumns.hpp"

namespace holdout::app {

using tools::CardTextColumns;

namespace {

// The returned callable keeps the bare pointer, not a copy of the text, so `command` must outlive
// every use of the report. Both callers pass string literals, which last for the whole run.
CardTextColumns::Report printedAs(const char* command) {
    return [command](const std::string& problem) {
        std::cerr << "holdout cards " << command << ": " << problem << "\n";
    };
}

// Only `done` gives status 0; every other outcome gives 1, even one that got far enough for a
// summary to be printed.
int exitStatus(CardTextColumns::Outcome outcome) {
    return outcome == CardTextColumns::Outcome::done ? CommandLine::success : CommandLine::failure;
}

} // namespace

// The two nested commands are made from `command_`, so it must stay declared before them in the
// class: members are initialised in declaration order, not in the order written here.
CardsCommand::CardsCommand(Subcommand& app)
    : command_(app.subcommand("cards", "Card texts as table columns: export to CSV, import from CSV.")),
      export_(command_.subcommand("export", "Write the six texts of every card as CSV.")),
      import_(command_.subcommand("import", "Write the texts of a CSV into the card templates.")) {
    command_.requireSubcommand();
    export_.option("--content", content_, "Content folder (default: the bundled default game)");
    export_.option("--output", output_, "CSV file to write (default: standard output)");
    import_.option("file", input_, "CSV file, as written by 'cards export'").required();
    import_.option("--content", content_, "Content folder (default: the bundled default game)");
}

// Needs the command line parsed first, since the branches ask which subcommand was seen. Export is
// tested first; with neither seen the result is status 2.
int CardsCommand::execute() {
    if (export_.parsed()) return exportTexts();
    if (import_.parsed()) return importTexts();
    return CommandLine::usageError;
}

int CardsCommand::exportTexts() {
    CardTextColumns columns(content_.empty() ? CommandLine::defaultContentDir() : content_,
                            printedAs("export"));
    const CardTextColumns::ExportResult result = columns.exportTexts(output_);
    // Only `failed` skips the summary. Any other outcome that is not `done` still prints its count
    // and then exits with 1.
    if (result.outcome == CardTextColumns::Outcome::failed) return CommandLine::failure;
    // Without --output the CSV itself goes to standard output, where a summary line would end up
    // among the rows.
    if (!output_.empty())
        std::cout << "cards export: " << result.cards << " card(s) written to " << output_ << "\n";
    return exitStatus(result.outcome);
}

int CardsCommand::importTexts() {
    CardTextColumns columns(content_.empty() ? CommandLine::defaultContentDir() : content_,
                            printedAs("import"));
    const CardTextColumns::ImportResult result = columns.importTexts(input_);
    // A failed import prints no counts; its problems have gone to standard error through the
    // report callback.
    if (result.outcome == CardTextColumns::Outcome::failed) return CommandLine::failure;
    std::cout << "cards import: " << result.texts << " text(s) changed in " << result.templates
              << " template(s)\n";
    return exitStatus(result.outcome);
}

} // namespace holdout::app
