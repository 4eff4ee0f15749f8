// Filling the overlay from the local service's records.
#include "services/GameServiceOverlay.hpp"

#include <cstdio>

#include "platform/world/World.hpp"
#include "services/GameServiceChannel.hpp"

namespace holdout {

void GameServiceOverlay::describe(platform::TypeBuilder<GameServiceOverlay>& t) {
    t.field("panel", &GameServiceOverlay::panel)
        .field("titleText", &GameServiceOverlay::titleText)
        .field("linesText", &GameServiceOverlay::linesText)
        .field("leaderboards", &GameServiceOverlay::leaderboards)
        .field("scoresPerBoard", &GameServiceOverlay::scoresPerBoard)
        .field("leaderboardTitle", &GameServiceOverlay::leaderboardTitle)
        .field("achievementsTitle", &GameServiceOverlay::achievementsTitle)
        .field("emptyText", &GameServiceOverlay::emptyText);
    t.op("close", &GameServiceOverlay::close);
}

// The panel is hidden before anything else, so it starts closed even when another service is in
// use.
void GameServiceOverlay::start() {
    if (panel) panel->setActive(false);
    platform::LocalGameService* local = world()->state<GameServiceChannel>().local(*world());
    if (!local) return; // another service draws its own screens
    platform::Handle<GameServiceOverlay> self(this);
    // The service keeps this callback and may outlive the overlay, so it captures a handle and
    // checks it on each call instead of holding a plain pointer.
    local->setScreenShower([self](platform::GameService::Screen screen) {
        GameServiceOverlay* me = self.get();
        if (!me) return;
        if (screen == platform::GameService::Screen::leaderboards) me->showLeaderboards();
        else me->showAchievements();
    });
}

void GameServiceOverlay::showLeaderboards() {
    platform::LocalGameService* local = world()->state<GameServiceChannel>().local(*world());
    std::string lines;
    for (const std::string& board : leaderboards) {
        auto best = local->bestScores(board, scoresPerBoard);
        // A board without scores loses its heading too; when no board has any, lines stays empty
        // and emptyText is shown.
        if (best.empty()) continue;
        // The score lines above already end in a line break, so this one leaves a blank line
        // between two boards.
        if (!lines.empty()) lines += "\n";
        lines += board + "\n";
        // Ranks restart at 1 for each board and follow the order bestScores returns. Board "A"
        // with 90 and 70 becomes "A", "1.  90" and "2.  70" on three lines.
        int rank = 0;
        for (const auto& s : best) lines += std::to_string(++rank) + ".  " + std::to_string(s.score) + "\n";
    }
    present(leaderboardTitle, lines.empty() ? emptyText : lines);
}

void GameServiceOverlay::showAchievements() {
    platform::LocalGameService* local = world()->state<GameServiceChannel>().local(*world());
    std::string lines;
    for (const auto& u : local->unlocks()) {
        char percent[16];
        // The percentage is rounded to a whole number, so 66.7 reads "67%"; snprintf cuts off
        // whatever would not fit the buffer.
        std::snprintf(percent, sizeof percent, "%.0f%%", u.percent);
        lines += u.achievement + "  " + percent + "\n";
    }
    present(achievementsTitle, lines.empty() ? emptyText : lines);
}

// Both screens end here. The lines are stored before the widgets are touched, so shownLines()
// answers even when the scene has no text or panel set.
void GameServiceOverlay::present(const std::string& title, const std::string& lines) {
    shown_ = lines;
    if (titleText) titleText->setText(title);
    if (linesText) linesText->setText(lines);
    if (panel) panel->setActive(true);
    if (world()->tracing()) world()->trace("gameServiceScreen", platform::Json{{"title", title}, {"lines", lines}});
}

// Only the panel is hidden; the texts and shownLines() keep the last screen until present()
// overwrites them.
void GameServiceOverlay::close() {
    if (panel) panel->setActive(false);
}

} // namespace holdout
