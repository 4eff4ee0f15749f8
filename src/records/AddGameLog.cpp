// Appending a designer's line to the scene's game log, through the log entry record (a scene
// without a log is told).
#include "records/AddGameLog.hpp"

namespace holdout {

void AddGameLog::describe(platform::TypeBuilder<AddGameLog>& t) {
    t.field("subLogSelection", &AddGameLog::subLogSelection);
    t.op("addGameLogText", &AddGameLog::addGameLogText);
}

void AddGameLog::addGameLogText(const std::string& txt) {
    GameLogger::C_InspectorGameLogEntry{subLogSelection, {}}.addGameLogText(txt);
}

} // namespace holdout
