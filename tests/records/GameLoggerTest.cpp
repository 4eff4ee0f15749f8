// The game log: sub logs created up to the target and the limit, the lock, clearing, reading
// with blank lines, translation and placeholders at read time, the saved records and their
// load at start-up (also before an early append), the traced changes, and the small components
// that write and show the log.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Text.hpp"
#include "records/AddGameLog.hpp"
#include "records/AddGameLogGameStart.hpp"
#include "records/GameLogger.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using Strings = std::vector<std::string>;
using Target = GameLogger::E_SubLogTarget;

namespace {

// The terms fixture translates "ui_days" into German; a value store holds days.
class LogScene {
public:
    // loggerFields is spliced into the logger's JSON as extra members, for example
    // "textBreakEvery": 2. A store passed in is handed to the world before the logger exists, so
    // records seeded in it are there at start-up.
    explicit LogScene(const std::string& loggerFields = "",
                      std::unique_ptr<platform::PreferenceStore> store = nullptr)
        : g(HOLDOUT_TEST_FIXTURES "/terms", std::move(store)) {
        g.world->setLanguage("de");
        g.build(R"({"name": "Translation", "components": [{"type": "TranslationManager"}]})");
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "days", "components": [{"type": "ValueScript", "valueType": "days",
              "limits": {"min": 0, "max": 1000, "randomMin": 3, "randomMax": 3}}]}]})");
        // The text object that a logger can name as "/Text#Text" in its gameLogText field.
        g.build(R"({"name": "Text", "components": [{"type": "Text"}]})");
        logger = g.build(R"({"name": "Story", "components": [{"type": "GameLogger")" +
                         (loggerFields.empty() ? "" : ", " + loggerFields) + "}]}")
                     ->getComponent<GameLogger>();
        // One frame lets the logger start and load its stored records. The log is emptied
        // afterwards, so message checks see what the test itself causes.
        g.frames(1);
        g.log().clear();
    }
    // Reads the record straight from the preferences, which shows what was saved and not what the
    // logger holds.
    std::string stored(const char* key) { return g.prefs().getStringUtf8(key); }
    void setDays(float v) {
        valueManager::instance()->getFirstFittingValue(valueDefinitions::values::days)->value = v;
    }

    GameWorld g;
    GameLogger* logger = nullptr;
};

} // namespace

TEST(GameLogger, ASubLogCreatesTheSubLogsBeforeItAndEveryLineIsSaved) {
    LogScene s;
    s.logger->addGameLog("fifth", 5);
    // Sub logs count from 0, so a line for sub log 5 needs six of them; 0 to 4 are created empty
    // and are saved as well.
    ASSERT_EQ(s.logger->splitLogs.subLogs.size(), 6u);
    EXPECT_EQ(s.stored("splitGameLog"),
              R"({"locked":false,"subLogs":[{"gameLogs":[]},{"gameLogs":[]},{"gameLogs":[]},)"
              R"({"gameLogs":[]},{"gameLogs":[]},{"gameLogs":["fifth"]}]})");
    s.logger->addGameLog("main line");
    EXPECT_EQ(s.stored("gameLog"), R"({"locked":false,"gameLogs":["main line"]})");
    // Target -1 is the main log. The empty text is dropped, so the count stays at the one line
    // added before.
    s.logger->addGameLog("", -1);
    EXPECT_EQ(s.logger->logs.gameLogs.size(), 1u) << "an empty line is no line";
}

TEST(GameLogger, SubLogHundredIsTheLastOne) {
    LogScene s;
    s.logger->addGameLog("last", 100);
    EXPECT_EQ(s.logger->splitLogs.subLogs.size(), 101u);
    // Kept for comparison: a refused line must leave the saved record as it was, besides adding no
    // sub log.
    const std::string before = s.stored("splitGameLog");
    s.logger->addGameLog("too far", 101);
    EXPECT_EQ(s.g.log().countOf("The limit for the max. index of sub logs is 100. Logging to "
                                "selection 101 is discarded."),
              1u);
    EXPECT_EQ(s.logger->splitLogs.subLogs.size(), 101u);
    EXPECT_EQ(s.stored("splitGameLog"), before);
}

TEST(GameLogger, ReadingPutsASpaceAfterEachLineAndABlankLineAfterEveryFewLines) {
    struct Case {
        int every;
        const char* read;
    };
    // With 2, the break comes after "b", the second line, and "c" ends without one because it is
    // the third. With 0 there are no breaks at all, so 0 works as a switch and not as a divisor.
    for (Case c : {Case{1, "a \n\nb \n\nc \n\n"}, Case{2, "a b \n\nc "}, Case{0, "a b c "}}) {
        LogScene s("\"textBreakEvery\": " + std::to_string(c.every));
        for (const char* line : {"a", "b", "c"})
            s.logger->addGameLog(line);
        EXPECT_EQ(s.logger->getGameLog(), c.read) << "every " << c.every;
    }
}

TEST(GameLogger, LinesAreTranslatedAndFilledWhenRead) {
    LogScene s;
    s.logger->addGameLog("ui_days {value=days}");
    s.logger->addGameLog("ui_days");
    s.setDays(7);
    // The first line as a whole matches no term, so its "ui_days" stays and just the placeholder
    // is filled. The second line is exactly a term and becomes "Tage".
    EXPECT_EQ(s.logger->getGameLog(), "ui_days 7 \n\nTage \n\n") << "the line is a term as written";
    s.setDays(8);
    s.g.world->setLanguage("en");
    // Lines written earlier follow the new language and the new value, because both are applied
    // when the log is read.
    EXPECT_EQ(s.logger->getGameLog(), "ui_days 8 \n\nDays \n\n");
    // Reading leaves the stored lines untouched; otherwise the text of the first read would be
    // frozen into the log.
    EXPECT_EQ(s.logger->logs.gameLogs, (Strings{"ui_days {value=days}", "ui_days"}));
}

TEST(GameLogger, TargetsReadTheirOwnLogAndAMissingSubLogReadsEmpty) {
    LogScene s;
    s.logger->addGameLog("main");
    s.logger->addGameLog("zero", 0);
    s.logger->addGameLog("third", Target::subLog3);
    EXPECT_EQ(s.logger->getGameLog(Target::_default), "main \n\n");
    EXPECT_EQ(s.logger->getGameLog(0), "zero \n\n");
    EXPECT_EQ(s.logger->getGameLog(Target::subLog3), "third \n\n");
    // Writing to sub log 3 created 0 to 3, so 7 does not exist. Reading it gives "" and a message
    // and does not create it.
    EXPECT_EQ(s.logger->getGameLog(7), "");
    EXPECT_TRUE(s.g.log().contains("There is no subLog '7'. Resulting string is empty"));
    // The default target maps to -1, the number that stands for the main log; the numbered targets
    // map to their own index.
    EXPECT_EQ(GameLogger::subLogEnumToInt(Target::_default), -1);
    EXPECT_EQ(GameLogger::subLogEnumToInt(Target::subLog10), 10);
}

TEST(GameLogger, ALockStopsEveryAppendUntilTheNextClear) {
    LogScene s;
    s.logger->addGameLog("before");
    s.logger->lockOutput(true);
    s.logger->addGameLog("main");
    // Without the lock this line would create sub logs 0 to 2. The list staying empty shows that
    // the lock covers the sub logs as well as the main log.
    s.logger->addGameLog("sub", 2);
    EXPECT_EQ(s.logger->logs.gameLogs, Strings{"before"});
    EXPECT_TRUE(s.logger->splitLogs.subLogs.empty());
    s.logger->saveGameLogs();
    // The lock is part of the saved record, so it can outlast the running game.
    EXPECT_EQ(s.stored("gameLog"), R"({"locked":true,"gameLogs":["before"]})");
    // Clearing empties both logs, lifts both locks and saves both records, which is why the next
    // append is accepted.
    s.logger->clearGameLog();
    EXPECT_FALSE(s.logger->logs.locked);
    EXPECT_FALSE(s.logger->splitLogs.locked);
    EXPECT_EQ(s.stored("gameLog"), R"({"locked":false,"gameLogs":[]})");
    EXPECT_EQ(s.stored("splitGameLog"), R"({"locked":false,"subLogs":[]})");
    s.logger->addGameLog("after");
    EXPECT_EQ(s.logger->logs.gameLogs, Strings{"after"});
}

TEST(GameLogger, TheStoredLogsAreLoadedAtStartUpWithTheirLock) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setStringUtf8("gameLog", R"({"locked":true,"gameLogs":["kept"]})");
    store->setStringUtf8("splitGameLog", R"({"locked":true,"subLogs":[{"gameLogs":["zero"]}]})");
    // The designer's line is in the component's fields, but the stored record replaces it: "kept"
    // is the sole line after start-up.
    LogScene s("\"logs\": {\"gameLogs\": [\"designer line\"]}", std::move(store));
    EXPECT_EQ(s.logger->logs.gameLogs, Strings{"kept"});
    EXPECT_TRUE(s.logger->logs.locked);
    EXPECT_EQ(s.logger->getGameLog(0), "zero \n\n");
    s.logger->addGameLog("refused");
    EXPECT_EQ(s.logger->logs.gameLogs, Strings{"kept"}) << "a log saved locked stays locked";
}

// A line appended by a component that wakes before the log has started joins the stored story
// rather than replacing it.
TEST(GameLogger, AnAppendBeforeStartUpLoadsTheStoredLogFirst) {
    GameWorld g;
    g.prefs().setStringUtf8("gameLog", R"({"locked":false,"gameLogs":["stored"]})");
    auto* logger = g.build(R"({"name": "Story", "components": [{"type": "GameLogger"}]})")
                       ->getComponent<GameLogger>();
    // Called before the first frame, so the logger has not started yet. The append has to fetch
    // the stored lines first, or saving would overwrite them with "early" alone.
    logger->addGameLog("early");
    g.frames(1);
    // Checked after the start-up frame as well: both lines are there once, in the order stored,
    // then early.
    EXPECT_EQ(logger->logs.gameLogs, (Strings{"stored", "early"}));
}

TEST(GameLogger, UnreadableStoredLogsAreToldAndLeaveTheLogEmpty) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setStringUtf8("gameLog", "not json");
    // Built without LogScene, which empties the log after its first frame and would discard the
    // warning this test counts.
    GameWorld g(HOLDOUT_TEST_FIXTURES "/game", std::move(store));
    auto* logger = g.build(R"({"name": "Story", "components": [{"type": "GameLogger"}]})")
                       ->getComponent<GameLogger>();
    g.frames(1);
    EXPECT_TRUE(logger->logs.gameLogs.empty());
    EXPECT_EQ(g.log().count(platform::LogLevel::warning), 1u);
    // A record that does not exist makes the load return false, which is a different case from the
    // unreadable main log above.
    EXPECT_FALSE(logger->loadSplitGameLogs()) << "nothing stored";
}

TEST(GameLogger, ChangesAreTraced) {
    LogScene s;
    Strings trace;
    int sink = s.g.world->subscribeTrace([&](const platform::Json& e) {
        std::string type = e["type"];
        // The prefix match takes in gameLog, gameLogLock and gameLogClear and leaves out other
        // events, such as those of values.
        if (type.rfind("gameLog", 0) == 0) trace.push_back(e.dump());
    });
    s.logger->addGameLog("a line");
    s.logger->addGameLog("sub line", 4);
    s.logger->lockOutput(true);
    s.logger->clearGameLog();
    s.g.world->unsubscribeTrace(sink);
    // Asserted because the checks below index the four entries: two appends, one lock and one
    // clear.
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_NE(trace[0].find(R"("type":"gameLog","target":-1,"text":"a line")"), std::string::npos)
        << trace[0];
    EXPECT_NE(trace[1].find(R"("target":4,"text":"sub line")"), std::string::npos) << trace[1];
    EXPECT_NE(trace[2].find(R"("type":"gameLogLock","locked":true)"), std::string::npos)
        << trace[2];
    EXPECT_NE(trace[3].find(R"("type":"gameLogClear")"), std::string::npos) << trace[3];
}

TEST(GameLogger, ListsNoTermsAndSaysSo) {
    LogScene s;
    EXPECT_TRUE(s.logger->getTranslatableTerms().empty());
    // The logger offers no terms for translation, so an empty list alone could pass for a finished
    // one; the message tells the two apart.
    EXPECT_TRUE(s.g.log().contains("Strings of 'GameLogger' are not directly listed and therefore "
                                   "can't be completely added to translation term list. "));
}

// --- components around the log --------------------------------------------------------------

TEST(GameLogComponents, WriteAndShowTheLog) {
    LogScene s("\"gameLogText\": \"/Text#Text\"");
    auto* writer = s.g.build(R"({"name": "Writer", "components": [{"type": "AddGameLog",
        "subLogSelection": "subLog2"}]})");
    writer->getComponent<AddGameLog>()->addGameLogText("noted");
    // Added before the "Shows" objects are built, because ShowCurrentGameLog fills its text as
    // soon as it wakes, during that build.
    s.logger->addGameLog("main line");
    auto* shows = s.g.build(R"({"name": "Shows", "components": [{"type": "Text"},
        {"type": "ShowGameLog", "logText": "/Shows#Text", "subLogSelection": "subLog2"}],
        "children": [{"name": "Now", "components": [{"type": "Text"},
        {"type": "ShowCurrentGameLog", "logText": "/Shows/Now#Text"}]}]})");
    auto text = [&](const char* path) {
        return s.g.world->find(path)->getComponent<platform::Text>()->text;
    };
    EXPECT_EQ(text("/Shows/Now"), "main line \n\n") << "shown when it wakes";
    EXPECT_EQ(text("/Shows"), "") << "not before its first frame";
    // ShowGameLog fills its text in its first frame, and its selection makes it read the writer's
    // sub log 2 instead of the main log.
    s.g.frames(1);
    EXPECT_EQ(text("/Shows"), "noted \n\n");
    // The same text object shows whichever log is asked for: -1 puts the main log there, and 2
    // then replaces it with sub log 2.
    s.logger->showGameLogUI(-1);
    EXPECT_EQ(text("/Text"), "main line \n\n");
    s.logger->showGameLogUI(2);
    EXPECT_EQ(text("/Text"), "noted \n\n");
    (void)shows;
}

TEST(GameLogComponents, TheStoryBeginsWithTheLeadersFullName) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "CountryNameGenerator",
        "fullPlayerName": "Mara Kovac Croatia"}]})");
    g.build(R"({"name": "Story", "components": [{"type": "GameLogger"}]})");
    auto* start = g.build(R"({"name": "Start", "components": [{"type": "AddGameLogGameStart"}]})");
    g.frames(1);
    // The sentence is built around the generator's fullPlayerName, so "Mara Kovac Croatia" appears
    // whole, and it goes to the main log of the current GameLogger instance.
    start->getComponent<AddGameLogGameStart>()->addGameLogStartGameText();
    EXPECT_EQ(GameLogger::instance()->logs.gameLogs, Strings{"The story of Mara Kovac Croatia."});
}
