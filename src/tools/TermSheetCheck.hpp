// The term checks of `holdout check`: the terms the content uses (the term list the game
// exports) against the translation sheet, per language: a term with no row shows as written in
// every language (a key-like term is reported; names and sentences written in place are usual),
// a row with an empty cell shows as written in that language, and a row that no content uses is
// left over. All warnings, located in the sheet.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.hpp"

namespace holdout::platform {
class LocalizationTable;
}

namespace holdout::tools {

class TermSheetCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;

    // `sheetFile` names the sheet in messages; `sheet` is it as the game reads it.
    TermSheetCheck(std::string sheetFile, const platform::LocalizationTable& sheet, Report report);

    // `usedTerms`: the exported term list; `contentStrings`: every string the content files
    // hold, which also counts as a use of a row (a term passed as a binding's argument).
    void run(const std::vector<std::string>& usedTerms,
             const std::vector<std::string>& contentStrings);

    // Every string value of the content folder's JSON files (scenes, templates, assets).
    static std::vector<std::string> contentStrings(const std::string& contentDir);

    // A term written as a key ("raiders_title"): no blank, an underscore.
    static bool looksLikeKey(std::string_view text);
    // How a message about a text with no row ends (names and sentences written in place).
    static const std::string_view literalEnd;

private:
    std::string sheetFile_;
    const platform::LocalizationTable& sheet_;
    Report report_;
};

} // namespace holdout::tools
