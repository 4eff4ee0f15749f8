// Leader names: the index rules (country rounded half to even, given name and surname rounded
// down, each limited to its list), the texts, the gender write-back and the two-part format;
// with a leader list bound, its names and surnames instead of the country lists.
#include "progression/CountryNameGenerator.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "flow/GameStateManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/PlayerData.hpp"
#include "records/TranslationManager.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

namespace {

// Turns the numeric values for country, given name and surname into list entries and writes the
// resulting names to the scene's texts. One frame after start the value handles are linked and the
// texts filled for the first time; the lookups depend on those handles. Each lookup converts a
// value to a limited index and reads either the bound leader list or the chosen country's lists.
// Without a leader list, the name found also sets the gender, which is written back to its value.
void write(const platform::Handle<platform::Text>& field, const std::string& value) {
    if (platform::Text* text = field.get()) text->text = value;
}

// An index into a list of `size` entries from a value: limited to the list at both ends (the
// designer's value limits are meant to keep it there), -1 for an empty list.
int limitedIndex(float index, std::size_t size) {
    // There is no valid position in an empty list, so callers test for a negative result before
    // indexing.
    if (size == 0) return -1;
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends at 0
    // instead of reaching the integer conversion.
    if (!(index >= 0)) return 0;
    const float last = static_cast<float>(size - 1);
    // For a list of 5 entries, 7 becomes 4, -2 becomes 0 and 3 stays 3.
    return static_cast<int>(index < last ? index : last);
}

// Composite format with the arguments {0} and {1}: "{{" and "}}" are braces, "{n,width}" pads to
// the width (a negative width on the right) and a ":format" part is ignored, as for any text
// argument. nullopt for a format that does not parse.
std::optional<std::string> formatTwo(std::string_view format, const std::string& a0,
                                     const std::string& a1) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // A closing brace met here belongs to no item, because items are consumed whole
            // further down. It is valid only as the first half of a doubled brace.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The item runs to the nearest closing brace; a format that ends before one is rejected.
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view item = format.substr(i + 1, close - i - 1);
        // The part after the colon is cut off before the comma is looked for, so a comma inside it
        // is not taken for a width: "{0:a,b}" is read as plain "{0}".
        item = item.substr(0, item.find(':'));
        std::size_t comma = item.find(',');
        std::string_view index = item.substr(0, comma);
        // Compared as text, so "{ 0}", "{00}" and "{2}" all make the format fail.
        if (index != "0" && index != "1") return std::nullopt;
        const std::string& arg = index == "0" ? a0 : a1;
        int width = 0;
        if (comma != std::string_view::npos) {
            // Copied into a string because strtol needs a terminated buffer, which a view into the
            // format does not give.
            std::string widthText(item.substr(comma + 1));
            char* end = nullptr;
            long w = std::strtol(widthText.c_str(), &end, 10);
            // Rejects an empty width, trailing characters after the number and widths beyond 1000
            // either way, which also bounds the padding built below.
            if (widthText.empty() || *end != '\0' || std::labs(w) > 1000) return std::nullopt;
            width = static_cast<int>(w);
        }
        std::size_t pad = static_cast<std::size_t>(std::abs(width));
        // Pads only when the argument is shorter than the width: "Ada" with "{0,6}" gets three
        // blanks in front, with "{0,-6}" three behind, and with "{0,2}" it stays uncut. The length
        // is counted in bytes, not in displayed characters.
        std::string padding(pad > arg.size() ? pad - arg.size() : 0, ' ');
        out += width > 0 ? padding + arg : arg + padding;
        // Continues at the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

} // namespace

void CountryNameGenerator::nameGenderLink::describe(platform::Fields<nameGenderLink>& f) {
    f.field("name", &nameGenderLink::name).field("gender", &nameGenderLink::gender);
}

void CountryNameGenerator::subStringList::describe(platform::Fields<subStringList>& f) {
    f.field("listEntry", &subStringList::listEntry)
        .field("nameComb", &subStringList::nameComb)
        .field("surname", &subStringList::surname);
}

CountryNameGenerator* CountryNameGenerator::instance() {
    return platform::World::currentInstance<CountryNameGenerator>();
}

void CountryNameGenerator::describe(platform::TypeBuilder<CountryNameGenerator>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("gender", &CountryNameGenerator::gender)
        .field("Countries", &CountryNameGenerator::Countries)
        .field("countryText", &CountryNameGenerator::countryText)
        .field("nameText", &CountryNameGenerator::nameText)
        .field("nameTextPlayerPanel", &CountryNameGenerator::nameTextPlayerPanel)
        .field("fullPlayerName", &CountryNameGenerator::fullPlayerName)
        .field("countryAndNameText", &CountryNameGenerator::countryAndNameText)
        .field("countryAndNameTextFormat", &CountryNameGenerator::countryAndNameTextFormat)
        .field("vs_type_country", &CountryNameGenerator::vs_type_country)
        .field("vs_country", &CountryNameGenerator::vs_country)
        .field("vs_type_givenName", &CountryNameGenerator::vs_type_givenName)
        .field("vs_name", &CountryNameGenerator::vs_name)
        .field("vs_type_surname", &CountryNameGenerator::vs_type_surname)
        .field("vs_surname", &CountryNameGenerator::vs_surname)
        .field("vs_type_gender", &CountryNameGenerator::vs_type_gender)
        .field("vs_gender", &CountryNameGenerator::vs_gender)
        .field("leaderList", &CountryNameGenerator::leaderList);
    t.op("actualizeTexts", &CountryNameGenerator::actualizeTexts);
}

// --- lifecycle ------------------------------------------------------------------------------

void CountryNameGenerator::awake() {
    world()->setInstance(this);
}

void CountryNameGenerator::start() {
    // Blanks the texts first, so that no placeholder from the scene is visible during the frame
    // before oneFrame fills them.
    clearUI();
    startTask(oneFrame());
    TranslatableContent::start();
}

void CountryNameGenerator::clearUI() {
    write(countryText, "");
    if (nameText) {
        write(nameText, "");
        write(nameTextPlayerPanel, "");
    }
    write(countryAndNameText, "");
}

platform::Task CountryNameGenerator::oneFrame() {
    co_await platform::nextFrame();
    // Must precede actualizeTexts, whose lookups go through the handles set here.
    createValueScriptLinks();
    actualizeTexts(false);
}

void CountryNameGenerator::createValueScriptLinks() {
    const valueManager* values = valueManager::instance();
    auto first = [&](valueDefinitions::values type) {
        // Without a value manager the handles become empty, and the lookups then report no name
        // and no country instead of failing.
        return platform::Handle<ValueScript>(values ? values->getFirstFittingValue(type) : nullptr);
    };
    vs_gender = first(vs_type_gender);
    vs_name = first(vs_type_givenName);
    vs_surname = first(vs_type_surname);
    vs_country = first(vs_type_country);
}

// --- texts ----------------------------------------------------------------------------------

void CountryNameGenerator::actualizeTexts(bool force) {
    // An unforced call writes only while a game is active, and does nothing if there is no state
    // manager; a forced call skips both conditions.
    if (!force) {
        const GameStateManager* state = GameStateManager::instance();
        if (!state || state->gamestate != GameStateManager::Gamestate::gameActive) return;
    }
    const std::string country = getCountryTranslatedStringFromValue();
    write(countryText, country);
    // Empty when the given-name value is not linked, or when the list in use has no entry. An
    // existing but empty name still counts as given.
    const std::optional<std::string> given = givenNameFromValue();
    // nameText governs the whole block: the player panel text and fullPlayerName are updated only
    // when it is bound.
    if (nameText) {
        if (given) {
            const std::string full = *given + " " + getSurnameFromValue() + " " + country;
            write(nameText, full);
            write(nameTextPlayerPanel, full);
            fullPlayerName = full;
            log::info("Full Player Name = " + full);
        } else {
            write(nameText, "");
            write(nameTextPlayerPanel, "");
        }
    }
    // Tested before the call, so an unbound text costs no formatting and logs no warning about the
    // format.
    if (countryAndNameText) write(countryAndNameText, GetCountryNameString());
    if (leaders()) return; // the recruit chose the gender with the name
    // The link is looked up only when a given name was found, which spares a second warning about
    // a missing vs_name.
    if (const nameGenderLink* link = given ? getNameAndGenderFromValue() : nullptr) {
        gender = link->gender;
        // The value holds the gender as a number: 1 for female, 0 for anything else.
        if (ValueScript* vs = vs_gender.get())
            vs->setValue(link->gender == genderTypes::female ? 1.0f : 0.0f);
    }
}

std::string CountryNameGenerator::GetNameString() {
    const std::optional<std::string> given = givenNameFromValue();
    if (!given) return {};
    return TranslationManager::translateIfAvail(*given) + " " + getSurnameFromValue();
}

std::string CountryNameGenerator::GetCountryNameString() {
    const std::string name = GetNameString();
    const std::string country = getCountryTranslatedStringFromValue();
    // A format that does not parse still gives a readable line, since name and country are then
    // joined by a blank.
    if (auto text = formatTwo(countryAndNameTextFormat, name, country)) return *text;
    log::warning("CountryNameGenerator: the format '" + countryAndNameTextFormat +
                 "' is not a format of {0} (the name) and {1} (the country); both are shown "
                 "with a blank between them.");
    return name + " " + country;
}

std::string CountryNameGenerator::getCountryNameText() {
    const std::optional<std::string> given = givenNameFromValue();
    if (!given) return {};
    return *given + " " + getSurnameFromValue() + " " + getCountryTranslatedStringFromValue();
}

// --- lookups --------------------------------------------------------------------------------

int CountryNameGenerator::getCountryIndexFromValue() const {
    const ValueScript* vs = vs_country.get();
    if (!vs) return -1;
    // Rounds to the nearest entry, with ties going to the even one: 0.5 picks entry 0, while 1.5
    // and 2.5 both pick entry 2. The name lookups round down instead, so the same number can
    // select different positions.
    return limitedIndex(platform::math::roundHalfEven(vs->value), Countries.size());
}

// The pointer refers into Countries and holds only until that list changes. Null covers both an
// unlinked country value and an empty list.
const CountryNameGenerator::subStringList* CountryNameGenerator::chosenCountry() const {
    int index = getCountryIndexFromValue();
    return index < 0 ? nullptr : &Countries[static_cast<std::size_t>(index)];
}

const CountryNameGenerator::nameGenderLink* CountryNameGenerator::getNameAndGenderFromValue() {
    const ValueScript* vs = vs_name.get();
    if (!vs) {
        log::warning("vs_name is 'null'");
        return nullptr;
    }
    const subStringList* country = chosenCountry();
    if (!country) return nullptr;
    // The name index applies within the chosen country, so changing the country value can change
    // the name while vs_name stays the same.
    int index = limitedIndex(std::floor(vs->value), country->nameComb.size());
    return index < 0 ? nullptr : &country->nameComb[static_cast<std::size_t>(index)];
}

// Decides where the names come from. Null, either because no object is bound or because it has no
// PlayerData, sends the lookups to the country lists.
const PlayerData* CountryNameGenerator::leaders() const {
    const platform::GameObject* holder = leaderList.get();
    return holder ? holder->getComponent<PlayerData>() : nullptr;
}

std::optional<std::string> CountryNameGenerator::givenNameFromValue() {
    if (const PlayerData* list = leaders()) {
        const ValueScript* vs = vs_name.get();
        if (!vs) {
            log::warning("vs_name is 'null'");
            return std::nullopt;
        }
        int index = limitedIndex(std::floor(vs->value), list->playerNames.size());
        // A bound leader list without names gives no name; there is no fallback to the country's
        // list.
        if (index < 0) return std::nullopt;
        return list->playerNames[static_cast<std::size_t>(index)];
    }
    const nameGenderLink* given = getNameAndGenderFromValue();
    if (!given) return std::nullopt;
    return given->name;
}

std::string CountryNameGenerator::getSurnameFromValue() {
    if (const PlayerData* list = leaders()) {
        const ValueScript* vs = vs_surname.get();
        // A value of 2.9 picks entry 2, and with three surnames a value of 3 is limited to entry 2
        // as well.
        int index = vs ? limitedIndex(std::floor(vs->value), list->playerSurnames.size()) : -1;
        // Surnames from the leader list are returned as written, whereas those from a country
        // below go through translation.
        return index < 0 ? std::string() : list->playerSurnames[static_cast<std::size_t>(index)];
    }
    const ValueScript* vs = vs_surname.get();
    const subStringList* country = chosenCountry();
    if (!vs || !country) return {};
    int index = limitedIndex(std::floor(vs->value), country->surname.size());
    if (index < 0) return {};
    return TranslationManager::translateIfAvail(country->surname[static_cast<std::size_t>(index)]);
}

std::string CountryNameGenerator::getCountryTranslatedStringFromValue() const {
    const subStringList* country = chosenCountry();
    // No chosen country gives an empty string, so callers can join it without a check of their
    // own.
    return country ? TranslationManager::translateIfAvail(country->listEntry) : std::string();
}

// --- translation terms ----------------------------------------------------------------------

std::vector<std::string> CountryNameGenerator::getTranslatableTerms() const {
    std::vector<std::string> terms;
    for (const auto& country : Countries) {
        // Per country the order is its own name, the surnames, then the given names; entries
        // shared by several countries appear repeatedly.
        terms.push_back(country.listEntry);
        terms.insert(terms.end(), country.surname.begin(), country.surname.end());
        for (const auto& given : country.nameComb)
            terms.push_back(given.name);
    }
    return terms;
}

} // namespace holdout
