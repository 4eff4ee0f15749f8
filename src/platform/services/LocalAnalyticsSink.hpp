// The local analytics service: each report becomes one line {"event": ..., "report": {...}}
// appended to a file (the data folder's "analytics.jsonl"); nothing leaves the machine. With no
// file (a run on a throwaway store) reports are only counted.
#pragma once

#include <cstddef>
#include <string>

#include "platform/services/AnalyticsService.hpp"

namespace holdout::platform {

class LocalAnalyticsSink final : public AnalyticsService {
public:
    explicit LocalAnalyticsSink(std::string file) : file_(std::move(file)) {}

    bool report(std::string_view event, std::string_view json) override;

    const std::string& file() const { return file_; }
    std::size_t reports() const { return reports_; }

private:
    std::string file_;
    std::size_t reports_ = 0;
};

} // namespace holdout::platform
