// A game service (leaderboards, service achievements, the player's profile) as the game needs
// it. Every request answers later through its callback, on the main thread; nothing blocks. The
// game ships a local service (LocalGameService: a profile and its records in a SQLite file of
// their own); a networked one would be another implementation, set on the World's
// GameServiceChannel before the first scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace holdout::platform {

class GameService {
public:
    using Done = std::function<void(bool success)>;
    enum class Screen { leaderboards, achievements };

    virtual ~GameService() = default;
    virtual void activate() = 0;
    virtual bool signedIn() const = 0;
    virtual void signIn(Done done) = 0;
    virtual void signOut() = 0;
    virtual std::string playerName() const = 0;
    virtual std::string playerId() const = 0;
    virtual bool underage() const = 0;
    virtual void reportScore(std::int64_t score, std::string_view leaderboard, Done done) = 0;
    virtual void reportProgress(std::string_view achievement, double percent, Done done) = 0;
    virtual void showScreen(Screen screen) = 0;
};

} // namespace holdout::platform
