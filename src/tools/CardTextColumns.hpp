// The designers' card-text tool: the six main texts of every card as table columns, written out
// as CSV and read back into the card templates. Builds on EventScript's text columns, the
// content's AssetDatabase, libcsv for quoting and parsing, and JsonTextEditor, which rewrites
// only the bytes of each changed text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/data/AssetDatabase.hpp"

namespace holdout::tools {

class CardTextColumns {
public:
    // Told each problem when it is found, as "<where>: <what>" (a file, a row, a column).
    using Report = std::function<void(const std::string&)>;
    // How a run ended: finished (skipped columns, rows or cells reported on the way); finished,
    // but a card or a file could not be read or written; or stopped before writing anything.
    enum class Outcome { done, incomplete, failed };
    struct ExportResult {
        Outcome outcome = Outcome::done;
        std::size_t cards = 0;
    };
    struct ImportResult {
        Outcome outcome = Outcome::done;
        std::size_t texts = 0;     // texts changed
        std::size_t templates = 0; // files written
    };

    CardTextColumns(const std::string& contentDir, Report report);

    // The header ("card" and the six column names) and one row per card template into `output`
    // (a file, replaced; empty: standard output). A card is a template whose root carries an
    // EventScript; a template that another one extends is a base and gets no row.
    ExportResult exportTexts(const std::string& output);
    // The sheet in the file `sheet` (as exportTexts writes it; columns by header name, with or
    // without the "EventScript." prefix) into the card templates, bases included. Only changed
    // texts are written, each into the card's own template file, which is otherwise left byte
    // for byte; a file whose edit fails is left as it was. Unknown columns and cards are
    // reported and skipped.
    ImportResult importTexts(const std::string& sheet);

private:
    platform::AssetDatabase assets_;
    Report report_;
};

} // namespace holdout::tools
