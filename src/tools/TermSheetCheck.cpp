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

void TermSheetCheck::run(const std::vector<std::string>& usedTerms,
                         const std::vector<std::string>& contentStrings) {
    const std::vector<std::string>& languages = sheet_.languages();
    if (languages.empty()) return; // no sheet: every text is shown as written, as intended
    std::string all;
    for (const std::string& language : languages)
        all += (all.empty() ? "'" : ", '") + language + "'";
    const std::unordered_set<std::string> rows(sheet_.terms().begin(), sheet_.terms().end());
    const std::string prefix = sheetFile_ + ": ";
    for (const std::string& term : usedTerms) {
        if (!rows.count(term)) {
            // A name or a sentence written in place is meant to show as written; a key is a
            // term whose row is missing.
            if (looksLikeKey(term))
                report_(platform::LogLevel::warning,
                        prefix + "term '" + term +
                            "' is used by the content but has no row in the sheet, so it shows "
                            "as written in " +
                            all);
            else
                report_(platform::LogLevel::warning,
                        prefix + "text '" + term + "'" + std::string(literalEnd));
            continue;
        }
        for (const std::string& language : languages)
            if (!sheet_.find(term, language))
                report_(platform::LogLevel::warning,
                        prefix + "term '" + term + "' has no '" + language +
                            "' text, so it shows as written in '" + language + "'");
    }
    std::unordered_set<std::string> used(usedTerms.begin(), usedTerms.end());
    used.insert(contentStrings.begin(), contentStrings.end());
    for (const std::string& term : sheet_.terms())
        if (!used.count(term))
            report_(platform::LogLevel::warning,
                    prefix + "term '" + term + "' is in the sheet but no content uses it");
}

} // namespace holdout::tools
