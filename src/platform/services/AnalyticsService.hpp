// Where analytics reports go. Each report is one JSON object (its text, one line) named by an
// event. The game ships only a local service (LocalAnalyticsSink: a file of JSON lines in the
// data folder); a networked one would be another implementation of these two calls, installed
// in the World's AnalyticsSystem before the first scene, and nothing in the rules would change.
#pragma once

#include <string_view>

namespace holdout::platform {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // One report; `json` is a whole JSON object on one line. False when it could not be kept.
    virtual bool report(std::string_view event, std::string_view json) = 0;
};

} // namespace holdout::platform
