// The local sink made on first use, beside the saves in the data folder.
#include "services/AnalyticsChannel.hpp"

#include <filesystem>

#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/services/LocalAnalyticsSink.hpp"
#include "platform/world/World.hpp"

namespace holdout {

platform::AnalyticsService& AnalyticsChannel::service(platform::World& world) {
    if (!service_) {
        const bool throwaway = dynamic_cast<platform::MemoryPreferenceStore*>(&world.prefs()) != nullptr;
        std::string file;
        if (!throwaway && !world.dataDir().empty())
            file = (std::filesystem::path(world.dataDir()) / "analytics.jsonl").string();
        service_ = std::make_shared<platform::LocalAnalyticsSink>(std::move(file));
    }
    return *service_;
}

} // namespace holdout
