// Score tables: the key, the stored record, a new entry placed by the table's order and cut to
// its cap, and the rows.
#include "progression/HighScoreNameLinker.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/record/Record.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/World.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "progression/scoreCounter.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

// Keeps a short score table in the preference store and shows it in rows of text widgets. At start
// the rows are blanked, and a few frames later the key is made, the table loaded and the rows
// filled. Adding an entry makes the key and loads again, places the entry by the chosen order,
// trims the list and saves it, without touching the rows. Both paths work on hsnPairs in memory,
// and load and save use the key member, so generateSaveKey has to run before either.
void HighScoreNameLinker::highScoreNamePair::describe(platform::Fields<highScoreNamePair>& f) {
    f.field("countryName", &highScoreNamePair::countryName)
        .field("highScore", &highScoreNamePair::highScore);
}

void HighScoreNameLinker::C_cap::describe(platform::Fields<C_cap>& f) {
    f.field("list", &C_cap::list);
}

void HighScoreNameLinker::C_highscoreFields::describe(platform::Fields<C_highscoreFields>& f) {
    f.field("countryNameText", &C_highscoreFields::countryNameText)
        .field("highScoreText", &C_highscoreFields::highScoreText);
}

void HighScoreNameLinker::describe(platform::TypeBuilder<HighScoreNameLinker>& t) {
    t.field("hsnPairs", &HighScoreNameLinker::hsnPairs)
        .field("highScoreSource", &HighScoreNameLinker::highScoreSource)
        .field("highScoreSort", &HighScoreNameLinker::highScoreSort)
        .field("key", &HighScoreNameLinker::key)
        .field("sc", &HighScoreNameLinker::sc)
        .field("vs", &HighScoreNameLinker::vs)
        .field("valueType", &HighScoreNameLinker::valueType)
        .field("highScoreFields", &HighScoreNameLinker::highScoreFields);
    t.op("generateHighScoreNameLink", &HighScoreNameLinker::generateHighScoreNameLink)
        .op("displayHighScorePair", &HighScoreNameLinker::displayHighScorePair)
        .op("clearUI", &HighScoreNameLinker::clearUI);
}

// --- lifecycle ------------------------------------------------------------------------------

void HighScoreNameLinker::start() {
    clearUI();
    startTask(delayedShow());
}

platform::Task HighScoreNameLinker::delayedShow() {
    for (int i = 0; i < 3; ++i)
        co_await platform::nextFrame();
    // The order matters: load reads under the key made here, and the rows are filled from what
    // load leaves in hsnPairs.
    generateSaveKey();
    load();
    displayHighScorePair();
}

// --- the table ------------------------------------------------------------------------------

int HighScoreNameLinker::SortByHigherScore(const highScoreNamePair& a, const highScoreNamePair& b) {
    // A negative result puts a first, so 900 against 400 gives -1. Comparing instead of
    // subtracting keeps scores that are far apart from overflowing an int.
    return a.highScore > b.highScore ? -1 : (a.highScore < b.highScore ? 1 : 0);
}

int HighScoreNameLinker::SortByLowerScore(const highScoreNamePair& a, const highScoreNamePair& b) {
    return a.highScore < b.highScore ? -1 : (a.highScore > b.highScore ? 1 : 0);
}

int HighScoreNameLinker::cap() const {
    // Three rows give 6, while two rows or fewer give 5. The floor also keeps the cut to one less
    // than the cap at 4 entries or more.
    return std::max(2 * static_cast<int>(highScoreFields.size()), 5);
}

int HighScoreNameLinker::newEntryScore() {
    switch (highScoreSource) {
    case hsnSelection::scoreCounter:
        if (scoreCounter* counter = sc.get()) return counter->getScore();
        log::warning("HighScoreNameLinker: no score counter is set (" + path() +
                     "); the entry scores 0.");
        return 0;
    case hsnSelection::valueScript:
        getVSscript();
        if (const ValueScript* value = vs.get()) return platform::math::roundToInt(value->value);
        return 0;
    default:
        return 0;
    }
}

void HighScoreNameLinker::generateHighScoreNameLink() {
    // Loading first makes the entry join the stored table rather than an older copy in memory. If
    // nothing is stored under the key, it joins whatever hsnPairs holds.
    generateSaveKey();
    load();
    highScoreNamePair entry;
    entry.highScore = newEntryScore();
    if (CountryNameGenerator* names = CountryNameGenerator::instance())
        entry.countryName = names->getCountryNameText();

    auto& list = hsnPairs.list;
    auto sortWith = [&list](int (*compare)(const highScoreNamePair&, const highScoreNamePair&)) {
        // The sort is stable and the new entry comes in last, so on a tie it lands below the older
        // ones: 50, 30 and a new 30 give 50, old 30, new 30.
        std::stable_sort(list.begin(), list.end(),
                         [compare](const highScoreNamePair& a, const highScoreNamePair& b) {
                             return compare(a, b) < 0;
                         });
    };
    switch (highScoreSort) {
    case hsnSorting::highest:
        list.push_back(std::move(entry));
        sortWith(&SortByHigherScore);
        break;
    case hsnSorting::lowest:
        list.push_back(std::move(entry));
        sortWith(&SortByLowerScore);
        break;
    default:
        list.insert(list.begin(), std::move(entry));
        break;
    }
    const auto limit = static_cast<std::size_t>(cap());
    // With three rows the limit is 6: a seventh entry cuts the list to 5, dropping the last two.
    // In a sorted table the new entry can be among those dropped.
    if (list.size() > limit) list.resize(limit - 1);
    save();
}

void HighScoreNameLinker::displayHighScorePair() {
    const auto& list = hsnPairs.list;
    // The loop runs over rows, not entries: spare rows are blanked, and entries past the last row
    // stay stored but unseen.
    for (std::size_t i = 0; i < highScoreFields.size(); ++i) {
        const auto& row = highScoreFields[i];
        std::string name, number;
        if (i < list.size()) {
            name = list[i].countryName;
            number = platform::NumberFormat::format(static_cast<double>(list[i].highScore), "n0");
        } else if (i == 0 && highScoreSource == hsnSelection::valueScript) {
            // An empty table fed by a value shows 0 in its top row with no name; one fed by a
            // counter stays blank.
            number = "0";
        }
        if (auto* text = row.countryNameText.get()) text->setText(name);
        if (auto* text = row.highScoreText.get()) text->setText(number);
    }
}

void HighScoreNameLinker::clearUI() {
    for (const auto& row : highScoreFields) {
        if (auto* text = row.countryNameText.get()) text->setText("");
        if (auto* text = row.highScoreText.get()) text->setText("");
    }
}

// --- persistence ----------------------------------------------------------------------------

void HighScoreNameLinker::getVSscript() {
    // The lookup replaces vs, with null when there is no registry, so newEntryScore tests it
    // before reading.
    const valueManager* values = valueManager::instance();
    vs = platform::Handle<ValueScript>(values ? values->getFirstFittingValue(valueType) : nullptr);
}

// A counter with the key "kills" and the lowest order gives "kills_HS_pair_lowest". Linkers with
// the same source and order therefore share one table, and a changed suffix would no longer find
// tables already stored.
void HighScoreNameLinker::generateSaveKey() {
    std::string base;
    switch (highScoreSource) {
    case hsnSelection::scoreCounter:
        // The counter's own key; a table without its counter has no such key to build on.
        base = sc.get() ? sc.get()->key : std::string("unknown");
        break;
    case hsnSelection::valueScript:
        // The value's type names the table, found in the registry or not.
        getVSscript();
        base = std::string(valueDefinitions::nameOf(valueType));
        break;
    default:
        base = "unknown";
        break;
    }
    switch (highScoreSort) {
    case hsnSorting::highest:
        key = base + "_HS_pair_highest";
        break;
    case hsnSorting::lowest:
        key = base + "_HS_pair_lowest";
        break;
    case hsnSorting::lastOnTop:
        key = base + "_HS_pair_last";
        break;
    default:
        key = base + "_HS_pair_undefined";
        break;
    }
}

void HighScoreNameLinker::load() {
    auto& prefs = world()->prefs();
    if (!prefs.hasKey(key)) return;
    // Parsing goes into a copy, so a text that fails halfway leaves hsnPairs untouched.
    C_cap stored = hsnPairs; // overwrite loading: members absent from the text stay
    std::string error;
    if (!platform::Record::fromJson(stored, prefs.getStringUtf8(key), &error)) {
        log::warning("HighScoreNameLinker: the stored table '" + key + "' could not be read (" +
                     error + "); it is left as it was.");
        return;
    }
    hsnPairs = std::move(stored);
}

void HighScoreNameLinker::save() {
    world()->prefs().setStringUtf8(key, platform::Record::toJson(hsnPairs));
}

} // namespace holdout
