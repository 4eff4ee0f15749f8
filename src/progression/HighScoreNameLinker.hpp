// A short persistent table of scores, each linked to the name and country of the leader who made
// it, kept highest first, lowest first or newest first, and shown in rows of text widgets. The
// table is a JSON record in the plain store under a key made from its source and its order; the
// score of a new entry comes from a counter or a value. Builds on scoreCounter, valueManager and
// CountryNameGenerator.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class Text;
}
class scoreCounter;
class ValueScript;

class HighScoreNameLinker final : public platform::Component {
public:
    enum class hsnSelection : int { valueScript = 0, scoreCounter = 1 };
    enum class hsnSorting : int { highest = 0, lowest = 1, lastOnTop = 2 };

    struct highScoreNamePair {
        std::string countryName; // the leader's name and country
        int highScore = 0;
        static void describe(platform::Fields<highScoreNamePair>& f);
    };
    // The stored record: {"list": [{"countryName": ..., "highScore": ...}, ...]}, top entry first.
    struct C_cap {
        std::vector<highScoreNamePair> list;
        static void describe(platform::Fields<C_cap>& f);
    };
    struct C_highscoreFields {
        platform::Handle<platform::Text> countryNameText;
        platform::Handle<platform::Text> highScoreText;
        static void describe(platform::Fields<C_highscoreFields>& f);
    };

    // --- designer fields, in declaration order
    C_cap hsnPairs;
    hsnSelection highScoreSource = hsnSelection::valueScript;
    hsnSorting highScoreSort = hsnSorting::highest;
    std::string key = "saveKey"; // made again from the source and the order before every use
    platform::Handle<scoreCounter> sc;
    platform::Handle<ValueScript> vs; // looked up by valueType at run time
    valueDefinitions::values valueType = valueDefinitions::values::soldiers;
    std::vector<C_highscoreFields> highScoreFields; // display rows, top row first

    static void describe(platform::TypeBuilder<HighScoreNameLinker>& t);

    // --- lifecycle
    // Clears the rows; three frames later (values registered) loads the table and shows it.
    void start() override;

    // --- bindable operations
    // Adds the current reign's entry to the stored table (the rows show it at the next start).
    void generateHighScoreNameLink();
    void displayHighScorePair();
    void clearUI();

    // --- table rules
    // The most entries the table may reach: twice the rows, at least 5; beyond it the table is
    // cut to one less.
    int cap() const;
    static int SortByHigherScore(const highScoreNamePair& a, const highScoreNamePair& b);
    static int SortByLowerScore(const highScoreNamePair& a, const highScoreNamePair& b);

    // --- persistence (plain store)
    void generateSaveKey();
    void getVSscript();
    void save();
    void load();

private:
    platform::Task delayedShow();
    int newEntryScore();
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::HighScoreNameLinker::hsnSelection> {
    static std::string_view typeName() { return "HighScoreNameLinker.hsnSelection"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "valueScript"}, {1, "scoreCounter"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::HighScoreNameLinker::hsnSorting> {
    static std::string_view typeName() { return "HighScoreNameLinker.hsnSorting"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "highest"}, {1, "lowest"}, {2, "lastOnTop"}};
        return e;
    }
};
