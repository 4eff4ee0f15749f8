// Adding rows to a term sheet as text, so that everything already in it stays byte for byte:
// its rows, their order, its quoting and its line ends. New rows go at the end with the term
// and an empty cell per language, for the translators to fill.
#pragma once

#include <string>
#include <vector>

namespace holdout::tools {

class TermSheetMerge {
public:
    // `sheet` with a row appended for each of `terms` (in their order, each once); the rows
    // end as the sheet's lines do ("\r\n" or "\n"). An empty sheet first gets the header
    // "term,<languages>".
    static std::string appendRows(const std::string& sheet, const std::vector<std::string>& terms,
                                  const std::vector<std::string>& languages);
    // A CSV cell: as written, or quoted (quotes doubled) where it holds a comma, a quote or a
    // line break, or starts or ends with a blank.
    static std::string cell(const std::string& text);
};

} // namespace holdout::tools
