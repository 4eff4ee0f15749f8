// Designer check of a game's card styles, for holdout check: every style list
// (DovelCardStyleList) names its incomplete styles (no card template, no icon), one finding per
// missing part, as "<file>: Element <i> ('<style>') is missing ...". Builds on the style list
// catalog and its completeness report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"

namespace holdout {
class DovelCardStyleList;
}

namespace holdout::tools {

class CardStyleCheck {
public:
    using Report = std::function<void(platform::LogLevel, const std::string&)>;
    // The file a list is read from, as it should be named in a finding.
    using FileOf = std::function<std::string(const DovelCardStyleList&)>;

    CardStyleCheck(std::vector<const DovelCardStyleList*> lists, FileOf fileOf, Report report);

    // Every list; the number of findings (warnings: an incomplete style still draws).
    std::size_t run();

private:
    std::vector<const DovelCardStyleList*> lists_;
    FileOf fileOf_;
    Report report_;
};

} // namespace holdout::tools
