// The style lists' completeness reports, split into one finding per line.
#include "tools/CardStyleCheck.hpp"

#include <sstream>

#include "flow/DovelCardStyleList.hpp"

namespace holdout::tools {

// The lists are borrowed pointers, must not be null and must outlive the check.
CardStyleCheck::CardStyleCheck(std::vector<const DovelCardStyleList*> lists, FileOf fileOf,
                               Report report)
    : lists_(std::move(lists)), fileOf_(std::move(fileOf)), report_(std::move(report)) {}

std::size_t CardStyleCheck::run() {
    std::size_t findings = 0;
    for (const DovelCardStyleList* list : lists_) {
        // The list returns all its problems as one text, a line for each; an empty text yields no
        // line and so no finding.
        std::istringstream lines(list->GetCardStyleDefinitionErrors());
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            report_(platform::LogLevel::warning, fileOf_(*list) + ": " + line);
            ++findings;
        }
    }
    return findings;
}

} // namespace holdout::tools
