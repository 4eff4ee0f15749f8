// Term checks: one pass over the used terms (rows and cells they lack), one over the sheet
// (rows nothing uses), both in their own order so the output follows the files.
#include "tools/TermSheetCheck.hpp"

#include <filesystem>
#include <unordered_set>

#include "platform/data/Json.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "platform/text/TextFile.hpp"

namespace holdout::tools {

const std::string_view TermSheetCheck::literalEnd = " has no row in the sheet and shows as written";

TermSheetCheck::TermSheetCheck(std::string sheetFile, const platform::LocalizationTable& sheet,
                               Report report)
    : sheetFile_(std::move(sheetFile)), sheet_(sheet), report_(std::move(report)) {}

namespace {
void stringsOf(const platform::Json& j, std::vector<std::string>& out) {
    if (j.is_string())
        out.push_back(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (const platform::Json& item : j)
            stringsOf(item, out);
}
} // namespace

std::vector<std::string> TermSheetCheck::contentStrings(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    // Error-code iteration: a folder that cannot be read or a looping link is passed over (the
    // folder check reports them).
    fs::recursive_directory_iterator it(contentDir, fs::directory_options::skip_permission_denied,
                                        ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        // The JSON Schemas list field and enumeration names, which are no uses of terms.
        if (it->path().filename().string().ends_with(".schema.json")) continue;
        std::string text;
        if (!platform::readTextFile(it->path().string(), text)) continue;
        if (auto json = platform::parseJson(text)) stringsOf(*json, out);
    }
    return out;
}

bool TermSheetCheck::looksLikeKey(std::string_view text) {
    if (text.find_first_of(" \t\n") != std::string_view::npos) return false;
    return text.find('_') != std::string_view::npos;
}

std::vector<TermSheetCheck::Finding>
TermSheetCheck::findings(const std::vector<std::string>& usedTerms,
                         const std::vector<std::string>& contentStrings) const {
    std::vector<Finding> out;
    const std::vector<std::string>& languages = sheet_.languages();
    if (languages.empty()) return out; // no sheet: every text is shown as written, as intended
    const std::unordered_set<std::string> rows(sheet_.terms().begin(), sheet_.terms().end());
    for (const std::string& term : usedTerms) {
        if (!rows.count(term)) {
            // A name or a sentence written in place is meant to show as written; a key is a
            // term whose row is missing.
            out.push_back({looksLikeKey(term) ? Finding::Kind::missingRow : Finding::Kind::literal,
                           term, ""});
            continue;
        }
        for (const std::string& language : languages)
            if (!sheet_.find(term, language))
                out.push_back({Finding::Kind::emptyCell, term, language});
    }
    std::unordered_set<std::string> used(usedTerms.begin(), usedTerms.end());
    used.insert(contentStrings.begin(), contentStrings.end());
    for (const std::string& term : sheet_.terms())
        if (!used.count(term)) out.push_back({Finding::Kind::unusedRow, term, ""});
    return out;
}

void TermSheetCheck::run(const std::vector<std::string>& usedTerms,
                         const std::vector<std::string>& contentStrings) {
    std::string all;
    for (const std::string& language : sheet_.languages())
        all += (all.empty() ? "'" : ", '") + language + "'";
    const std::string prefix = sheetFile_ + ": ";
    for (const Finding& f : findings(usedTerms, contentStrings)) {
        switch (f.kind) {
        case Finding::Kind::missingRow:
            report_(platform::LogLevel::warning,
                    prefix + "term '" + f.term +
                        "' is used by the content but has no row in the sheet, so it shows "
                        "as written in " +
                        all);
            break;
        case Finding::Kind::literal:
            report_(platform::LogLevel::warning,
                    prefix + "text '" + f.term + "'" + std::string(literalEnd));
            break;
        case Finding::Kind::emptyCell:
            report_(platform::LogLevel::warning,
                    prefix + "term '" + f.term + "' has no '" + f.language +
                        "' text, so it shows as written in '" + f.language + "'");
            break;
        case Finding::Kind::unusedRow:
            report_(platform::LogLevel::warning,
                    prefix + "term '" + f.term + "' is in the sheet but no content uses it");
            break;
        }
    }
}

} // namespace holdout::tools
