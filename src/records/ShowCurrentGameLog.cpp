// The game log written into a text when the component wakes; without a game log or a text
// nothing is written.
#include "records/ShowCurrentGameLog.hpp"

#include "platform/ui/Text.hpp"

namespace holdout {

void ShowCurrentGameLog::describe(platform::TypeBuilder<ShowCurrentGameLog>& t) {
    t.field("logText", &ShowCurrentGameLog::logText)
        .field("subLogSelection", &ShowCurrentGameLog::subLogSelection);
}

void ShowCurrentGameLog::awake() {
    GameLogger* logger = GameLogger::instance();
    platform::Text* text = logText.get();
    if (logger && text) text->text = logger->getGameLog(subLogSelection);
}

} // namespace holdout
