// The leader's name and country as text: the indices held by four values (country, given name,
// surname, gender) pick from designer lists per country, a given name with its gender and a
// surname. Writes the name and country texts, writes the chosen name's gender back into the
// gender value, and gives the full name to the game log and the score tables. One per scene;
// builds on valueManager, TranslationManager and TranslatableContent.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class GameObject;
class Text;
} // namespace platform

class PlayerData;

class CountryNameGenerator final : public TranslatableContent {
public:
    enum class genderTypes : int { male = 0, female = 1 };

    // A given name (a translation term) and its gender.
    struct nameGenderLink {
        std::string name;
        genderTypes gender = genderTypes::male;
        static void describe(platform::Fields<nameGenderLink>& f);
    };
    // One country: its name (a term), its given names and its surnames (terms).
    struct subStringList {
        std::string listEntry;
        std::vector<nameGenderLink> nameComb;
        std::vector<std::string> surname;
        static void describe(platform::Fields<subStringList>& f);
    };

    // --- designer fields, in declaration order
    genderTypes gender = genderTypes::male;
    std::vector<subStringList> Countries;
    platform::Handle<platform::Text> countryText;
    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> nameTextPlayerPanel; // written only when nameText is bound
    std::string fullPlayerName;
    platform::Handle<platform::Text> countryAndNameText;
    std::string countryAndNameTextFormat = "{0} {1}"; // {0} name and surname, {1} country
    valueDefinitions::values vs_type_country = valueDefinitions::values::country;
    platform::Handle<ValueScript> vs_country;
    valueDefinitions::values vs_type_givenName = valueDefinitions::values::name;
    platform::Handle<ValueScript> vs_name;
    valueDefinitions::values vs_type_surname = valueDefinitions::values::surname;
    platform::Handle<ValueScript> vs_surname;
    valueDefinitions::values vs_type_gender = valueDefinitions::values::gender;
    platform::Handle<ValueScript> vs_gender;
    // Optional: an object carrying the game's fixed leader list (PlayerData). When set, the
    // given name and surname are that list's entries, as the recruits choose them, and the
    // gender value is left as the recruit set it; the country still comes from Countries.
    platform::Handle<platform::GameObject> leaderList;

    static CountryNameGenerator* instance();
    static void describe(platform::TypeBuilder<CountryNameGenerator>& t);

    // --- lifecycle
    void awake() override;
    // Clears the texts; a frame later, when the values have registered, shows them.
    void start() override;

    // --- bindable operations
    // Refreshes every text and writes the gender value; without `force` only in a running reign.
    void actualizeTexts(bool force = false);

    // --- texts
    // Translated given name + " " + surname; "" without a given name.
    std::string GetNameString();
    std::string GetCountryString() { return getCountryTranslatedStringFromValue(); }
    // countryAndNameTextFormat with {0} the name and {1} the country.
    std::string GetCountryNameString();
    // Given name, surname and country between blanks (the score tables); "" without a name.
    std::string getCountryNameText();

    // --- lookups by the values
    // The chosen given name, or nullptr (without a given-name value: warned "vs_name is 'null'").
    const nameGenderLink* getNameAndGenderFromValue();
    // The given name as the texts show it, from the leader list when one is set; nullopt
    // without a name.
    std::optional<std::string> givenNameFromValue();
    std::string getSurnameFromValue();
    // The rounded country value limited to the list; -1 without a country value or countries.
    int getCountryIndexFromValue() const;
    std::string getCountryTranslatedStringFromValue() const;

    // --- translation terms: each country's name, surnames, given names
    std::vector<std::string> getTranslatableTerms() const override;

private:
    void clearUI();
    void createValueScriptLinks();
    platform::Task oneFrame();
    const subStringList* chosenCountry() const;
    const PlayerData* leaders() const;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::CountryNameGenerator::genderTypes> {
    static std::string_view typeName() { return "CountryNameGenerator.genderTypes"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "male"}, {1, "female"}};
        return e;
    }
};
