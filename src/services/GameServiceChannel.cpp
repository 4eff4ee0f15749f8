// Making the local service and its per-frame answers.
#include "services/GameServiceChannel.hpp"

#include <filesystem>

#include "platform/log/Log.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/world/World.hpp"

namespace holdout {

// The service is made on the first call unless setService has already stored one; later calls
// return the same object until setService replaces it, so fetch the reference anew for each use.
platform::GameService& GameServiceChannel::service(platform::World& world) {
    if (!service_) {
        const platform::Project::GameService& s = world.project().gameService;
        // A preference store that lives in memory, or an empty data folder, keeps the service's
        // records in memory as well.
        const bool throwaway = dynamic_cast<platform::MemoryPreferenceStore*>(&world.prefs()) != nullptr;
        std::string file = ":memory:";
        if (!throwaway && !world.dataDir().empty()) {
            std::error_code ec;
            std::filesystem::create_directories(world.dataDir(), ec);
            file = (std::filesystem::path(world.dataDir()) / "game-service.db").string();
        }
        auto local = std::make_shared<platform::LocalGameService>(
            file, platform::LocalGameService::Settings{s.signInSucceeds, s.reportsFail, s.answerFrames, s.playerName});
        if (!local->problem().empty()) log::warning(local->problem());
        // The hook holds its own share of the service, so the pumping goes on even after
        // setService has replaced service_.
        world.addEndOfStepHook([local](platform::World&) { local->pump(); });
        service_ = std::move(local);
    }
    return *service_;
}

// This goes through service(), so asking for the local service may be what makes it.
platform::LocalGameService* GameServiceChannel::local(platform::World& world) {
    return dynamic_cast<platform::LocalGameService*>(&service(world));
}

} // namespace holdout
