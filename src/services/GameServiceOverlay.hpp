// The local game service's own screens, drawn in the game: when the service is asked for its
// leaderboards or its achievements, this overlay's panel opens with a title and the records the
// service keeps (the best scores of each leaderboard the scene names, or every unlock with its
// progress), one line each; `close` (the back key or a button) hides it again.
#pragma once

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class GameServiceOverlay final : public platform::Component {
public:
    platform::Handle<platform::GameObject> panel;
    platform::Handle<platform::Text> titleText;
    platform::Handle<platform::Text> linesText;
    std::vector<std::string> leaderboards; // identifiers shown on the leaderboard screen
    int scoresPerBoard = 10;
    std::string leaderboardTitle = "Leaderboards";
    std::string achievementsTitle = "Achievements";
    std::string emptyText = "Nothing recorded yet.";

    static void describe(platform::TypeBuilder<GameServiceOverlay>& t);

    void start() override;

    // --- bindable operations
    void close();

    bool open() const { return panel && panel->activeSelf(); }
    // The lines now shown (for the transcript and tests).
    const std::string& shownLines() const { return shown_; }

private:
    void showLeaderboards();
    void showAchievements();
    void present(const std::string& title, const std::string& lines);
    std::string shown_;
};

} // namespace holdout
