// Placeholder and dictionary-key checks. Dictionary keys are found in the designer JSON of every
// scene and template file as written (bases included, each where it stands): a dictionaryEquals
// condition reads its gamedictionary_key, a dictionary extra change writes its key, and a
// GameDictionary_InputField writes its DictionaryKey.
#include "tools/StoryStateCheck.hpp"

#include <map>
#include <set>

#include "platform/data/Json.hpp"
#include "records/TextReplacement.hpp"

namespace holdout::tools {

namespace {

// Used just to name the sheet in reports; the texts themselves come from the loaded table.
constexpr const char* sheetFile = "lang/terms.csv";

// Designer files may give an enumeration by name or by number, so both have to be recognised or a
// condition written as 3 would be missed.
bool isEnum(const platform::Json& j, const char* name, int number) {
    return (j.is_string() && j.get<std::string>() == name) ||
           (j.is_number_integer() && j.get<int>() == number);
}

// The fallback also covers a key whose value is not a string.
std::string textOf(const platform::Json& object, const char* key, const char* fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// One instance gathers the uses of all files, because a key read in one scene may be written in
// another. Reads keep each place for the report; for writes it is enough to know that one exists.
struct KeyUses {
    std::map<std::string, std::vector<std::string>> read; // key -> "<file>: <json path>"
    std::set<std::string> written;

    // Visits every value at any depth, since conditions and changes can sit anywhere in a
    // component's data. The path it builds, such as "/objects/0/components/1", ends up in the
    // warning.
    void walk(const platform::Json& j, const std::string& file, const std::string& path) {
        if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i)
                walk(j[i], file, path + "/" + std::to_string(i));
            return;
        }
        if (!j.is_object()) return;
        if (auto type = j.find("type"); type != j.end()) {
            // The type alone is not enough: the number 3 may mean something else in another
            // object, so the key field must be there too.
            if (j.contains("gamedictionary_key") && isEnum(*type, "dictionaryEquals", 3))
                read[textOf(j, "gamedictionary_key", "")].push_back(file + ": " + path +
                                                                    "/gamedictionary_key");
            // An input field that leaves its key out of the file counts as writing "NewKey".
            if (type->is_string() && type->get<std::string>() == "GameDictionary_InputField")
                written.insert(textOf(j, "DictionaryKey", "NewKey"));
        }
        if (auto target = j.find("targetType");
            target != j.end() && isEnum(*target, "dictionary", 1)) {
            auto change = j.find("dictionaryChange");
            written.insert(change != j.end() && change->is_object() ? textOf(*change, "key", "")
                                                                    : std::string());
        }
        // Goes on into objects already recognised above, as they may hold further conditions or
        // changes.
        for (auto it = j.begin(); it != j.end(); ++it)
            walk(it.value(), file, path + "/" + it.key());
    }
};

} // namespace

StoryStateCheck::StoryStateCheck(platform::AssetDatabase& assets,
                                 const platform::LocalizationTable& sheet, Report report,
                                 ItemKnown itemKnown)
    : assets_(assets), sheet_(sheet), report_(std::move(report)), itemKnown_(std::move(itemKnown)) {
}

// Returns the number of findings, errors and warnings together. Neither pass uses results of the
// other, so their order does not matter.
std::size_t StoryStateCheck::run() {
    return checkPlaceholders() + checkDictionaryKeys();
}

// Checks the term and its text in every language, and reports each bad placeholder as an error. A
// term used in three languages with the same mistake is reported once for each column.
std::size_t StoryStateCheck::checkPlaceholders() {
    std::size_t found = 0;
    const std::string file = assets_.resolve(sheetFile);
    auto checkCell = [&](const std::string& term, const std::string& column,
                         const std::string& text) {
        for (const auto& problem : TextReplacement::checkText(text, itemKnown_).problems) {
            report_(platform::LogLevel::error, file + ": term '" + term + "', column '" + column +
                                                   "': placeholder " + problem.placeholder + ": " +
                                                   problem.what);
            ++found;
        }
    };
    for (const std::string& term : sheet_.terms()) {
        checkCell(term, "term", term); // shown as written where a language has no text
        // A language without a text for the term gives null and is skipped.
        for (const std::string& language : sheet_.languages())
            if (const std::string* text = sheet_.find(term, language))
                checkCell(term, language, *text);
    }
    return found;
}

// Works in two stages: all scenes and templates are walked first, and only then are reads compared
// with writes. Comparing file by file would warn about keys that a later file writes.
std::size_t StoryStateCheck::checkDictionaryKeys() {
    KeyUses uses;
    auto walkFile = [&](const std::string& relative) {
        std::string text;
        if (!assets_.readFile(relative, text)) return; // the load checks report unreadable files
        // A text that does not parse adds neither reads nor writes.
        if (auto json = platform::parseJson(text)) uses.walk(*json, assets_.resolve(relative), "");
    };
    for (const std::string& scene : assets_.sceneNames())
        walkFile("scenes/" + scene + ".json");
    for (const std::string& name : assets_.templateNames())
        walkFile("templates/" + name + ".json");

    std::size_t found = 0;
    const std::string unwritten = "' is read, but no result or input field writes it";
    for (const auto& [key, places] : uses.read) {
        if (uses.written.count(key)) continue;
        // Warns once per place, so a key read by three conditions and written nowhere adds 3 to
        // the count.
        for (const std::string& place : places) {
            report_(platform::LogLevel::warning,
                    place + ": the game dictionary key '" + key + unwritten);
            ++found;
        }
    }
    const std::string file = assets_.resolve(sheetFile);
    auto checkCell = [&](const std::string& term, const std::string& column,
                         const std::string& text) {
        // Needs only the keys that the text reads, so no item lookup is passed; bad placeholders
        // are the business of checkPlaceholders().
        for (const std::string& key : TextReplacement::checkText(text).dictionaryKeys) {
            if (uses.written.count(key)) continue;
            report_(platform::LogLevel::warning, file + ": term '" + term + "', column '" + column +
                                                     "': the game dictionary key '" + key +
                                                     unwritten);
            ++found;
        }
    };
    for (const std::string& term : sheet_.terms()) {
        // The term is checked like a text, as in checkPlaceholders(), because it may itself be
        // displayed.
        checkCell(term, "term", term);
        for (const std::string& language : sheet_.languages())
            if (const std::string* text = sheet_.find(term, language))
                checkCell(term, language, *text);
    }
    return found;
}

} // namespace holdout::tools
