// The game log written into a text before the first frame; without a game log or a text
// nothing is written.
#include "records/ShowGameLog.hpp"

#include "platform/ui/Text.hpp"

namespace holdout {

void ShowGameLog::describe(platform::TypeBuilder<ShowGameLog>& t) {
    t.field("logText", &ShowGameLog::logText)
        .field("subLogSelection", &ShowGameLog::subLogSelection);
}

void ShowGameLog::start() {
    GameLogger* logger = GameLogger::instance();
    platform::Text* text = logText.get();
    if (logger && text) text->text = logger->getGameLog(subLogSelection);
}

} // namespace holdout
