// The local game service: a profile that signs in or not as its settings say, answers arriving
// a few frames after each request (delivered by `pump`, once per frame, on the main thread),
// scores and achievement unlocks kept in a SQLite file of their own (never the game's store),
// and its leaderboard and achievement screens handed to the scene's overlay. A setting makes
// every report fail, for tests. Nothing leaves the machine.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/GameService.hpp"

struct sqlite3;

namespace holdout::platform {

class LocalGameService final : public GameService {
public:
    struct Settings {
        bool signInSucceeds = true;
        bool reportsFail = false;
        int answerFrames = 3; // frames between a request and its answer
        std::string playerName = "Survivor";
    };
    struct Score {
        std::string leaderboard;
        std::int64_t score = 0;
    };
    struct Unlock {
        std::string achievement;
        double percent = 0;
    };
    using ScreenShower = std::function<void(Screen)>;

    // `file` is the service's own SQLite file (":memory:" for a run that keeps nothing); a file
    // that cannot be opened leaves the service working in memory, with `problem` saying why.
    LocalGameService(const std::string& file, Settings settings);
    ~LocalGameService() override;
    LocalGameService(const LocalGameService&) = delete;
    LocalGameService& operator=(const LocalGameService&) = delete;

    void activate() override { activated_ = true; }
    bool signedIn() const override { return signedIn_; }
    void signIn(Done done) override;
    void signOut() override { signedIn_ = false; }
    std::string playerName() const override { return signedIn_ ? settings_.playerName : ""; }
    std::string playerId() const override { return signedIn_ ? "local-1" : ""; }
    bool underage() const override { return false; }
    void reportScore(std::int64_t score, std::string_view leaderboard, Done done) override;
    void reportProgress(std::string_view achievement, double percent, Done done) override;
    void showScreen(Screen screen) override;

    // Delivers the answers that are due; the World calls it at the end of every frame.
    void pump();
    void setScreenShower(ScreenShower shower) { shower_ = std::move(shower); }

    // --- what the service keeps (its screens read these)
    std::vector<Score> bestScores(std::string_view leaderboard, int limit) const;
    std::vector<Unlock> unlocks() const;
    bool activated() const { return activated_; }
    const std::string& problem() const { return problem_; }

private:
    void later(std::function<void()> answer);
    bool store(const char* sql, std::string_view text, double number);

    Settings settings_;
    sqlite3* db_ = nullptr;
    std::string problem_;
    bool activated_ = false, signedIn_ = false;
    struct Pending {
        int frames;
        std::function<void()> answer;
    };
    std::deque<Pending> pending_;
    ScreenShower shower_;
};

} // namespace holdout::platform
