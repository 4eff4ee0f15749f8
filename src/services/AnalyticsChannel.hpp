// The World's analytics service (World state): the local sink unless another service has been
// installed. The local sink writes to the data folder's "analytics.jsonl", except in runs on a
// throwaway store (`--prefs :memory:`, simulations, tests), whose reports are traced only.
#pragma once

#include <memory>

#include "platform/services/AnalyticsService.hpp"

namespace holdout::platform {
class World;
}

namespace holdout {

class AnalyticsChannel {
public:
    platform::AnalyticsService& service(platform::World& world);
    void setService(std::shared_ptr<platform::AnalyticsService> service) { service_ = std::move(service); }

private:
    std::shared_ptr<platform::AnalyticsService> service_;
};

} // namespace holdout
