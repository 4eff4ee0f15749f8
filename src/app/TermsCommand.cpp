// Term list export through the scene's TranslationManager, and the comparison of the content's
// terms with the sheet (tools/TermSheetCheck), merged into it by tools/TermSheetMerge.
#include "app/TermsCommand.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "app/CommandLine.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "platform/text/TextFile.hpp"
#include "platform/world/World.hpp"
#include "records/TranslationManager.hpp"
#include "tools/AtomicFile.hpp"
#include "tools/TermSheetCheck.hpp"
#include "tools/TermSheetMerge.hpp"

namespace holdout::app {

using tools::TermSheetCheck;

namespace {
// Loads the game's first scene far enough for its translatable components to register, then either
// has the scene's TranslationManager write its own list or compares the terms it collects with the
// sheet. Both paths build a World, enter its Scope, load the scene and step one frame before
// asking for the manager, and that order matters because the manager is taken from the running
// scene. The comparison sorts its findings into missing rows, empty cells and unused rows. A plain
// comparison prints them, while a merge uses only the missing rows to rewrite the sheet.
constexpr const char* sheetPath = "lang/terms.csv";

// An empty list prints nothing, not even its title, so compareSheet can pass every list without
// checking it first. Otherwise the title carries the count, as in "rows of the sheet no content
// uses (2):".
void printList(const std::string& title, const std::vector<std::string>& terms) {
    if (terms.empty()) return;
    std::cout << title << " (" << terms.size() << "):\n";
    for (const std::string& term : terms)
        std::cout << "  " << term << "\n";
}
} // namespace

// The options are bound to the members, so the values are there only after the command line has
// been parsed; until then the paths are empty and both flags false.
TermsCommand::TermsCommand(Subcommand& app)
    : command_(app.subcommand(
          "terms",
          "Write the list of translation terms (Dovel/TermList.txt) and print its status.")) {
    command_.option("--content", content_, "Content folder (default: the bundled default game)");
    command_.option("--data", data_,
                    "Application data folder (default: the game's folder under $XDG_DATA_HOME)");
    command_.flag(
        "--diff", diff_,
        "List the terms missing from the sheet (per language) and the rows no content uses; "
        "exit status 1 when there are any");
    command_.flag(
        "--merge", merge_,
        "Add a row for each term missing from the sheet, in the content's order, keeping its rows");
}

int TermsCommand::execute() {
    // With both flags given the merge wins: compareSheet tests merge_ and returns from that branch
    // before it prints the comparison.
    return diff_ || merge_ ? compareSheet() : exportList();
}

int TermsCommand::exportList() {
    platform::WorldOptions options;
    options.contentDir = content_.empty() ? CommandLine::defaultContentDir() : content_;
    options.dataDir = data_; // empty: the game's data folder, where the game itself writes the list
    platform::World world(std::move(options));
    // Declared after the world, so it is destroyed before it on every return.
    platform::World::Scope scope(world);
    if (!world.loadScene(world.project().firstScene)) return CommandLine::failure;
    world.step(1.0f / 60.0f); // translatable components register before their first frame
    TranslationManager* manager = TranslationManager::instance();
    if (!manager) {
        std::cerr << "holdout terms: the first scene has no TranslationManager\n";
        return CommandLine::failure;
    }
    // The outcome is read from the status text: it is kept from before the call, and only a text
    // that differs afterwards counts as success.
    std::string before = manager->saveState;
    manager->generateTermList();
    std::cout << manager->saveState << "\n";
    return manager->saveState == before ? CommandLine::failure : CommandLine::success;
}

int TermsCommand::compareSheet() {
    // Kept in a variable because it is used twice: the world loads from this folder and
    // contentStrings scans it below, and both must look at the same content.
    const std::string content = content_.empty() ? CommandLine::defaultContentDir() : content_;
    platform::WorldOptions options;
    options.contentDir = content;
    options.dataDir = data_;
    options.consoleLevel = platform::LogLevel::error; // content errors still show; notes do not
    platform::World world(std::move(options));
    platform::World::Scope scope(world);
    if (!world.loadScene(world.project().firstScene)) {
        std::cerr << "holdout terms: the first scene '" << world.project().firstScene
                  << "' cannot be loaded\n";
        return CommandLine::failure;
    }
    world.step(1.0f / 60.0f); // translatable components register before their first frame
    TranslationManager* manager = TranslationManager::instance();
    if (!manager) {
        std::cerr << "holdout terms: the first scene has no TranslationManager\n";
        return CommandLine::failure;
    }

    const std::string file = world.assets().resolve(sheetPath);
    std::string text;
    // Asked once, since the answer steers the steps below: a missing sheet is a normal start,
    // while one that exists but cannot be read ends the command.
    const bool exists = std::filesystem::exists(file);
    if (exists && !platform::readTextFile(file, text)) {
        std::cerr << "holdout terms: " << file << ": cannot be read\n";
        return CommandLine::failure;
    }
    platform::LocalizationTable sheet;
    std::string error;
    if (exists) sheet.load(text, &error, file);
    // Languages come from the header, and both the search for empty cells and the appended rows
    // depend on them, so a sheet without any stops here, before a merge could touch it.
    if (exists && sheet.languages().empty()) {
        std::cerr << "holdout terms: " << file
                  << ": the sheet has no language column; mend its header first"
                  << (error.empty() ? "" : "\n" + error) << "\n";
        return CommandLine::failure;
    }
    // The header is made in memory only. For the languages en and de it is "term,en,de", provided
    // cell() leaves plain names as they are; `text` stays empty.
    if (!exists) {
        // No sheet yet: every term is missing, in every language of the project.
        std::string header = "term";
        for (const std::string& language : world.project().languages)
            header += "," + tools::TermSheetMerge::cell(language);
        sheet.load(header + "\n", &error, file);
    }

    // The results are taken from the returned findings, so the message callback does nothing.
    TermSheetCheck check(file, sheet, [](platform::LogLevel, const std::string&) {});
    const auto findings =
        check.findings(manager->collectTerms(), TermSheetCheck::contentStrings(content));
    std::vector<std::string> missing, unused;
    std::map<std::string, std::vector<std::string>> emptyCells;
    std::size_t literals = 0;
    for (const TermSheetCheck::Finding& f : findings) {
        switch (f.kind) {
        case TermSheetCheck::Finding::Kind::missingRow:
            // A term may be reported more than once but is kept once, in the order of its first
            // finding. The size check of the merge counts on this, and a repeated term would be
            // appended twice.
            if (std::find(missing.begin(), missing.end(), f.term) == missing.end())
                missing.push_back(f.term);
            break;
        case TermSheetCheck::Finding::Kind::literal:
            ++literals;
            break;
        case TermSheetCheck::Finding::Kind::emptyCell:
            emptyCells[f.language].push_back(f.term);
            break;
        case TermSheetCheck::Finding::Kind::unusedRow:
            unused.push_back(f.term);
            break;
        }
    }

    if (merge_) {
        // Returns before anything is written; empty cells and unused rows do not matter to a
        // merge.
        if (missing.empty()) {
            std::cout << "terms: no term is missing from " << file << "\n";
            return CommandLine::success;
        }
        // When there was no sheet, `text` is empty here, so the languages are passed separately.
        const std::string merged =
            tools::TermSheetMerge::appendRows(text, missing, sheet.languages());
        // The merged sheet must read back with every old row as it was and each new one.
        platform::LocalizationTable readBack;
        std::string readBackError;
        readBack.load(merged, &readBackError, file);
        // Forty old rows and three missing terms must read back as 43. The size is compared first
        // because the loop then indexes both tables by the same position, and it stops at the
        // first old entry that differs.
        bool sound = readBack.size() == sheet.size() + missing.size();
        for (std::size_t i = 0; sound && i < sheet.size(); ++i)
            sound = readBack.terms()[i] == sheet.terms()[i];
        if (!sound) {
            std::cerr << "holdout terms: " << file
                      << ": the merged sheet would not read back as the old one with the new "
                         "rows; it is left as it was"
                      << (readBackError.empty() ? "" : "\n" + readBackError) << "\n";
            return CommandLine::failure;
        }
        // The file is replaced only after the check above has passed; `error` is reused for the
        // reason of a failed replacement.
        if (!tools::AtomicFile::replace(file, merged, error)) {
            std::cerr << "holdout terms: " << error << "\n";
            return CommandLine::failure;
        }
        printList("terms: rows added to " + file, missing);
        return CommandLine::success;
    }

    std::string languages;
    for (const std::string& language : sheet.languages())
        languages += (languages.empty() ? "'" : ", '") + language + "'";
    printList("terms used by the content with no row in the sheet (no text in " + languages + ")",
              missing);
    // The map is ordered by language, so the lists come out in the same order on each run.
    for (const auto& [language, terms] : emptyCells)
        printList("terms with no '" + language + "' text", terms);
    printList("rows of the sheet no content uses", unused);
    if (literals)
        std::cout << "terms: " << literals
                  << " text(s) written in place have no row and show as written, as usual\n";
    // Texts written in place are left out of the verdict: with literals alone the status is still
    // success.
    const bool same = missing.empty() && emptyCells.empty() && unused.empty();
    if (same) std::cout << "terms: the sheet has every term the content uses, and no other\n";
    return same ? CommandLine::success : CommandLine::failure;
}

} // namespace holdout::app
