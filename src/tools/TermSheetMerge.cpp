// The rows are written as the sheet reader (libcsv) reads them back: plain cells unless quoting
// is needed.
#include "tools/TermSheetMerge.hpp"

#include <unordered_set>

namespace holdout::tools {

std::string TermSheetMerge::cell(const std::string& text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string TermSheetMerge::appendRows(const std::string& sheet,
                                       const std::vector<std::string>& terms,
                                       const std::vector<std::string>& languages) {
    const bool crlf = sheet.find("\r\n") != std::string::npos;
    const std::string end = crlf ? "\r\n" : "\n";
    const std::string emptyCells(languages.size(), ',');
    std::string out = sheet;
    if (out.empty()) {
        out = "term";
        for (const std::string& language : languages)
            out += "," + cell(language);
        out += end;
    } else if (out.back() != '\n') {
        out += end; // the last row ends here, so that the new ones start on lines of their own
    }
    std::unordered_set<std::string> added;
    for (const std::string& term : terms)
        if (added.insert(term).second) out += cell(term) + emptyCells + end;
    return out;
}

} // namespace holdout::tools
