// The World's game service (World state): the local service, made on first use from the
// project's "gameService" settings, its file "game-service.db" in the data folder (in memory on a
// throwaway store), answering at the end of every frame, unless another service has been set.
#pragma once

#include <memory>

#include "platform/services/LocalGameService.hpp"

namespace holdout::platform {
class World;
}

namespace holdout {

class GameServiceChannel {
public:
    platform::GameService& service(platform::World& world);
    // The local service, or nullptr when another one is in use.
    platform::LocalGameService* local(platform::World& world);
    void setService(std::shared_ptr<platform::GameService> service) { service_ = std::move(service); }

private:
    std::shared_ptr<platform::GameService> service_;
};

} // namespace holdout
