// The game log: appending with its lock and sub log limit, reading with translation and
// placeholders, the saved records in the plain store, and the trace of every change
// ("gameLog", "gameLogClear", "gameLogLock").
#include "records/GameLogger.hpp"

#include "platform/data/TypeBuilder.hpp"
#include "platform/log/Log.hpp"
#include "platform/record/Record.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/World.hpp"
#include "records/TextReplacement.hpp"

namespace holdout {

void GameLogger::C_InspectorGameLogEntry::addGameLogText(const std::string& txt) const {
    if (GameLogger* logger = GameLogger::instance())
        logger->addGameLog(txt, subLogSelection);
    else
        log::warning("GameLogger: the scene has no game log; the line '" + txt +
                     "' is not logged.");
}

GameLogger* GameLogger::instance() {
    return platform::World::currentInstance<GameLogger>();
}

void GameLogger::describe(platform::TypeBuilder<GameLogger>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("gameLogText", &GameLogger::gameLogText)
        .field("logs", &GameLogger::logs)
        .field("splitLogs", &GameLogger::splitLogs)
        .field("textBreakEvery", &GameLogger::textBreakEvery);
    // The bound form passes only the text, so lines added from an event list go to the main log
    // through the default target. The lambda also settles which of the two addGameLog overloads is
    // meant.
    t.opWith("addGameLog", platform::ArgumentKind::String,
             [](GameLogger& g, const platform::Argument& a) { g.addGameLog(a.stringValue); })
        .opWith("showGameLogUI", platform::ArgumentKind::Int,
                [](GameLogger& g, const platform::Argument& a) { g.showGameLogUI(a.intValue); })
        .op("lockOutput", &GameLogger::lockOutput)
        .op("clearGameLog", &GameLogger::clearGameLog)
        .op("saveGameLogs", &GameLogger::saveGameLogs);
}

// --- lifecycle ------------------------------------------------------------------------------

void GameLogger::awake() {
    // Registers the component as the scene's log in awake, so that instance() can already find it
    // when other components start.
    world()->setInstance(this);
}

void GameLogger::start() {
    loadIfNecessary();
    TranslatableContent::start();
}

void GameLogger::loadIfNecessary() {
    if (loaded_) return;
    // Set before reading, so the store is tried once even when nothing is stored or a record can
    // not be read.
    loaded_ = true;
    // Drops lines that came with the designer fields, so that without a stored record the logs
    // begin empty.
    logs.gameLogs.clear();
    splitLogs.subLogs.clear();
    loadGameLogs();
    loadSplitGameLogs();
}

// --- appending ------------------------------------------------------------------------------

void GameLogger::addGameLog(const std::string& text, int target) {
    // Must come before the lock test, because the lock is part of the stored record and may only
    // become known by loading.
    loadIfNecessary();
    if (text.empty() || logs.locked) return; // the main log's lock holds the sub logs too
    std::vector<std::string>* lines = &logs.gameLogs;
    // Any negative target means the main log; the trace below reports it as -1 whatever number was
    // passed.
    if (target >= 0) {
        if (target > subLogLimit) {
            log::error("The limit for the max. index of sub logs is " +
                       std::to_string(subLogLimit) + ". Logging to selection " +
                       std::to_string(target) + " is discarded.");
            return;
        }
        // The list grows up to the wanted index: a first line for sub log 3 makes the size 4 and
        // leaves 0, 1 and 2 empty. The limit test above keeps the size at 101 or less.
        if (splitLogs.subLogs.size() < static_cast<std::size_t>(target) + 1)
            splitLogs.subLogs.resize(static_cast<std::size_t>(target) + 1);
        // Taken only after the resize, which can move the elements and would leave an earlier
        // pointer dangling.
        lines = &splitLogs.subLogs[static_cast<std::size_t>(target)].gameLogs;
    }
    lines->push_back(text);
    if (world()->tracing())
        world()->trace("gameLog",
                       platform::Json{{"target", target < 0 ? mainLog : target}, {"text", text}});
    saveGameLogs();
}

// The cast in subLogEnumToInt gives subLog1 the index 1, and `_default` becomes -1, so sub log 0
// can be reached only through the int overload.
void GameLogger::addGameLog(const std::string& text, E_SubLogTarget target) {
    addGameLog(text, subLogEnumToInt(target));
}

void GameLogger::lockOutput(bool locked) {
    logs.locked = locked;
    splitLogs.locked = locked;
    if (world()->tracing()) world()->trace("gameLogLock", platform::Json{{"locked", locked}});
}

void GameLogger::clearGameLog() {
    loaded_ = true; // what was stored is replaced now
    // A fresh record also has locked = false, so clearing lifts the lock along with removing the
    // lines.
    logs = {};
    splitLogs = {};
    if (world()->tracing()) world()->trace("gameLogClear");
    saveGameLogs();
}

// --- reading --------------------------------------------------------------------------------

int GameLogger::subLogEnumToInt(E_SubLogTarget target) {
    // `_default` has the enum value 0, which as a plain number would select sub log 0, so it is
    // mapped to -1 before the cast.
    return target == E_SubLogTarget::_default ? mainLog : static_cast<int>(target);
}

std::string GameLogger::getGameLog(int target) {
    return buildResultText(target);
}

std::string GameLogger::getGameLog(E_SubLogTarget target) {
    return buildResultText(subLogEnumToInt(target));
}

// Replaces the widget's text with the log as it reads now; lines added later appear only after
// another call.
void GameLogger::showGameLogUI(int target) {
    if (platform::Text* widget = gameLogText.get()) widget->text = buildResultText(target);
}

std::string GameLogger::buildResultText(int target) {
    loadIfNecessary();
    const std::vector<std::string>* lines = &logs.gameLogs;
    if (target >= 0) {
        // A sub log exists only once it or a higher one has received a line, so an index within
        // the limit can still be missing. Reading does not create it.
        if (static_cast<std::size_t>(target) >= splitLogs.subLogs.size()) {
            log::warning("There is no subLog '" + std::to_string(target) +
                         "'. Resulting string is empty");
            return {};
        }
        lines = &splitLogs.subLogs[static_cast<std::size_t>(target)].gameLogs;
    }
    std::string out;
    int counter = 0;
    for (const std::string& line : *lines) {
        // Translated on each read and not stored back, so the same line can read differently after
        // a change of language or of a placeholder's value.
        out += TextReplacement::TranslateAndReplace(line);
        out += ' ';
        // With textBreakEvery 2 the lines A, B, C give "A B ", a blank line, then "C ". The count
        // restarts after each break. A value of 0 or less is not matched by the count, so the text
        // runs on without breaks.
        if (++counter == textBreakEvery) {
            out += "\n\n";
            counter = 0;
        }
    }
    return out;
}

// --- persistence ----------------------------------------------------------------------------

namespace {
template <class T> bool loadRecord(const char* key, T& record) {
    auto& prefs = platform::World::current()->prefs();
    std::string text = prefs.getStringUtf8(key);
    // No stored text is the normal case before the first save, so it returns false without a
    // warning and leaves the record as it was.
    if (text.empty()) return false;
    std::string error;
    if (!platform::Record::fromJson(record, text, &error)) {
        log::warning(std::string("GameLogger: the stored '") + key + "' could not be read (" +
                     error + ").");
        return false;
    }
    return true;
}
} // namespace

bool GameLogger::loadGameLogs() {
    return loadRecord(logKey, logs);
}

bool GameLogger::loadSplitGameLogs() {
    return loadRecord(splitLogKey, splitLogs);
}

// Writes both records in full on each call, so the main log and the sub logs in the store stay in
// step, and the lock flags are saved along with the lines.
void GameLogger::saveGameLogs() {
    world()->prefs().setStringUtf8(logKey, platform::Record::toJson(logs));
    world()->prefs().setStringUtf8(splitLogKey, platform::Record::toJson(splitLogs));
}

// --- translation terms ----------------------------------------------------------------------

std::vector<std::string> GameLogger::getTranslatableTerms() const {
    log::warning("Strings of 'GameLogger' are not directly listed and therefore can't be "
                 "completely added to translation term list. ");
    return {};
}

} // namespace holdout
