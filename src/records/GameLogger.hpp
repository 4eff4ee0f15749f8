// The game log: the story of the current reign, lines appended by card answers and components,
// in a main log and the sub logs 0 to 100. Lines are kept as written (terms with placeholders)
// and translated and filled only when read. Saved in the plain store ("gameLog",
// "splitGameLog") after every line and clearing; a lock stops appending until the next clear.
// One per scene; builds on TextReplacement and TranslatableContent.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"

namespace holdout {

namespace platform {
class Text;
}

class GameLogger final : public TranslatableContent {
public:
    // A designer's choice of log: `_default` is the main log, subLogN the sub log of number N.
    enum class E_SubLogTarget : int {
        _default = 0,
        subLog1 = 1,
        subLog2 = 2,
        subLog3 = 3,
        subLog4 = 4,
        subLog5 = 5,
        subLog6 = 6,
        subLog7 = 7,
        subLog8 = 8,
        subLog9 = 9,
        subLog10 = 10
    };

    // --- records (saved with these field names)
    struct strList {
        bool locked = false;
        std::vector<std::string> gameLogs;
        static void describe(platform::Fields<strList>& f) {
            f.field("locked", &strList::locked).field("gameLogs", &strList::gameLogs);
        }
    };
    struct C_encapsulatedStringList {
        std::vector<std::string> gameLogs;
        static void describe(platform::Fields<C_encapsulatedStringList>& f) {
            f.field("gameLogs", &C_encapsulatedStringList::gameLogs);
        }
    };
    // The sub logs; the index in the list is the sub log's number.
    struct C_SplitLogs {
        bool locked = false;
        std::vector<C_encapsulatedStringList> subLogs;
        static void describe(platform::Fields<C_SplitLogs>& f) {
            f.field("locked", &C_SplitLogs::locked).field("subLogs", &C_SplitLogs::subLogs);
        }
    };
    // A game log line that card answers carry in their extra changes.
    struct C_InspectorGameLogEntry {
        E_SubLogTarget subLogSelection = E_SubLogTarget::_default;
        std::string text;

        // Appends `txt` (not the record's own text) to the record's log.
        void addGameLogText(const std::string& txt) const;
        std::vector<std::string> GetTranslatableContent() const { return {text}; }
        static void describe(platform::Fields<C_InspectorGameLogEntry>& f) {
            f.field("subLogSelection", &C_InspectorGameLogEntry::subLogSelection)
                .field("text", &C_InspectorGameLogEntry::text);
        }
    };

    static constexpr int mainLog = -1;

    // --- designer fields, in declaration order
    platform::Handle<platform::Text> gameLogText; // written only by showGameLogUI
    strList logs;
    C_SplitLogs splitLogs;
    int textBreakEvery = 1; // a blank line after every this many lines when the log is read

    static GameLogger* instance();
    static void describe(platform::TypeBuilder<GameLogger>& t);

    // --- lifecycle
    void awake() override;
    // The stored logs are loaded, then the component registers its (unlisted) terms.
    void start() override;

    // --- appending (target -1 is the main log, 0 .. 100 the sub logs)
    void addGameLog(const std::string& text, int target = mainLog);
    void addGameLog(const std::string& text, E_SubLogTarget target);
    // Stops (or allows again) every append, main log and sub logs; not saved by itself.
    void lockOutput(bool locked);
    // Both logs emptied and unlocked, and saved.
    void clearGameLog();

    // --- reading: each line translated and filled now, followed by a space, a blank line after
    //     every textBreakEvery lines
    std::string getGameLog(int target = mainLog);
    std::string getGameLog(E_SubLogTarget target);
    static int subLogEnumToInt(E_SubLogTarget target);
    // Writes the log into gameLogText, when one is bound.
    void showGameLogUI(int target = mainLog);

    // --- persistence (the plain store)
    bool loadGameLogs();
    bool loadSplitGameLogs();
    void saveGameLogs();

    // --- translation terms
    // None: the lines are written at play time. Says so as a warning.
    std::vector<std::string> getTranslatableTerms() const override;

private:
    std::string buildResultText(int target);
    // The stored logs are read once, at start-up or before an earlier append or read, so a
    // line never replaces what was stored.
    void loadIfNecessary();

    static constexpr const char* logKey = "gameLog";
    static constexpr const char* splitLogKey = "splitGameLog";
    static constexpr int subLogLimit = 100;
    bool loaded_ = false;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::GameLogger::E_SubLogTarget> {
    static std::string_view typeName() { return "GameLogger.E_SubLogTarget"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "_default"}, {1, "subLog1"},  {2, "subLog2"},
                                          {3, "subLog3"},  {4, "subLog4"},  {5, "subLog5"},
                                          {6, "subLog6"},  {7, "subLog7"},  {8, "subLog8"},
                                          {9, "subLog9"},  {10, "subLog10"}};
        return e;
    }
};
