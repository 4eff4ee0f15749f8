// The leader's identity as text: the index rules of country, given name and surname, the texts
// in and out of a running reign, the gender written back and shown as word and picture,
// translation, the two-part format, a missing given-name value, the term list, the displays
// elsewhere in the scene and the fixed leader list.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/GameStateManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/CountryNameDisplay.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "progression/GenderGenerator.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using V = valueDefinitions::values;
using Gamestate = GameStateManager::Gamestate;

namespace {

// Five countries "land0".."land4": country c has the given names "g<c>_0".."g<c>_4" (odd ones
// female) and the surnames "s<c>_0".."s<c>_2". Country 1 is the term "ui_days" of the terms
// fixture, its first given name the term "ui_level".
std::string countries() {
    // Returns a JSON array as text, to be placed after "Countries" in the generator's fields. The
    // names carry their own indices, so "g2_1" in a result shows at once that country 2 and given
    // name 1 were chosen.
    std::string out = "[";
    for (int c = 0; c < 5; ++c) {
        std::string land = c == 1 ? "ui_days" : "land" + std::to_string(c);
        out += (c ? ", " : "") + std::string(R"({"listEntry": ")") + land + R"(", "nameComb": [)";
        for (int n = 0; n < 5; ++n) {
            std::string name =
                c == 1 && n == 0 ? "ui_level" : "g" + std::to_string(c) + "_" + std::to_string(n);
            // The gender follows the index: 0, 2 and 4 are male, 1 and 3 female. The gender tests
            // rely on this.
            out += (n ? ", " : "") + std::string(R"({"name": ")") + name + R"(", "gender": )" +
                   (n % 2 ? "\"female\"" : "\"male\"") + "}";
        }
        out += R"(], "surname": [)";
        for (int s = 0; s < 3; ++s)
            out += (s ? ", " : "") + std::string("\"s") + std::to_string(c) + "_" +
                   std::to_string(s) + "\"";
        out += "]}";
    }
    return out + "]";
}

// The type serves as both the object's name and its value type. Rounding is off so that fractions
// such as 2.5 reach the generator, whose own rounding is under test.
std::string value(const char* type, int max) {
    return std::string(R"({"name": ")") + type +
           R"(", "components": [{"type": "ValueScript", "valueType": ")" + type +
           R"(", "limits": {"min": 0, "max": )" + std::to_string(max) +
           R"(, "randomMin": 0, "randomMax": 0, "roundToWholeNumbers": false}}]})";
}

// Builds a whole scene around the generator: translation, game state, the index values, the texts
// it writes to and the gender display. No frame runs in the constructor, so a test can still
// change the state or a text before anything starts.
class LeaderScene {
public:
    // `prelude`: an object built before the others, for the generator to refer to.
    explicit LeaderScene(const std::string& generatorFields = "", bool withName = true,
                         const std::string& prelude = "")
        : g(HOLDOUT_TEST_FIXTURES "/terms") {
        g.world->setLanguage("en");
        if (!prelude.empty()) g.build(prelude);
        g.build(R"({"name": "Translation", "components": [{"type": "TranslationManager"}]})");
        g.build(R"({"name": "GameState", "components": [{"type": "GameStateManager"}]})");
        // Without the name value the list simply leaves it out; the other three are always
        // present.
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)" +
                value("country", 10) + ", " + (withName ? value("name", 10) + ", " : "") +
                value("surname", 10) + ", " + value("gender", 1) + "]}");
        // The picture's colour #336699 is 0.2, 0.4, 0.6 as fractions of 255, the numbers the
        // gender test compares with later.
        g.build(R"({"name": "UI", "children": [
            {"name": "Country", "components": [{"type": "Text"}]},
            {"name": "Name", "components": [{"type": "Text"}]},
            {"name": "Panel", "components": [{"type": "Text"}]},
            {"name": "Both", "components": [{"type": "Text"}]},
            {"name": "Gender", "components": [{"type": "Text"}]},
            {"name": "Picto", "components": [{"type": "Image", "color": "#336699"}]}]})");
        // The extra fields are joined after the countries with a comma, so they must come without
        // braces or a leading comma. The gender list has male first and female second, matching
        // the gender values 0 and 1.
        names =
            g.build(R"({"name": "Names", "components": [{"type": "CountryNameGenerator",
            "Countries": )" +
                    countries() + (generatorFields.empty() ? "" : ", " + generatorFields) + R"(},
            {"type": "GenderGenerator", "genders": [{"gender": "ui_days", "picto": "art/male.png"},
                {"gender": "ui_level", "picto": "art/female.png"}],
             "outText": "/UI/Gender#Text", "outImg": "/UI/Picto#Image"}]})")
                ->getComponent<CountryNameGenerator>();
        // Last step, so that tests which count warnings see only what happens after the scene is
        // built.
        g.log().clear();
    }
    // Writes the field itself instead of calling setValue, so a test can hold a number outside the
    // limits, such as gender 7 where the maximum is 1. The values must be registered, so run a
    // frame first.
    void set(V type, float v) { valueManager::instance()->getFirstFittingValue(type)->value = v; }
    float get(V type) { return valueManager::instance()->getFirstFittingValue(type)->value; }
    std::string text(const char* name) {
        return g.world->find(std::string("/UI/") + name)->getComponent<platform::Text>()->text;
    }
    platform::Image& picto() {
        return *g.world->find("/UI/Picto")->getComponent<platform::Image>();
    }
    // Only changes the field. No game-over call or other transition runs with it.
    void state(Gamestate s) { GameStateManager::instance()->gamestate = s; }

    // The world owns every object; names only points into it and is valid as long as g is.
    GameWorld g;
    CountryNameGenerator* names = nullptr;
};

// A fragment of JSON fields rather than a full object; tests append more fields to it with a
// leading comma.
const std::string allTexts = R"("countryText": "/UI/Country#Text", "nameText": "/UI/Name#Text",
    "nameTextPlayerPanel": "/UI/Panel#Text", "countryAndNameText": "/UI/Both#Text")";

} // namespace

// The country and the names follow different rules. Country 2.5 gives 2 and 3.5 gives 4, while
// given name 1.5 gives 1 and surname 2.9 gives 2. Anything past the end takes the last entry:
// given name 7.9 becomes 7, then 4.
TEST(LeaderNames, IndicesRoundTheCountryHalfToEvenTheNamesDownAndStayInTheLists) {
    struct Case {
        float country, name, surname;
        const char* full;
    };
    const Case cases[] = {
        {0, 0, 0, "g0_0 s0_0 land0"},
        {2.5f, 1.5f, 2.9f, "g2_1 s2_2 land2"},
        {3.5f, 7.9f, 1.99f, "g4_4 s4_1 land4"},
        {9, 4, 7, "g4_4 s4_2 land4"},
    };
    for (const Case& c : cases) {
        LeaderScene s(allTexts);
        s.g.frames(2);
        s.set(V::country, c.country);
        s.set(V::name, c.name);
        s.set(V::surname, c.surname);
        // Forced, because this test never sets a running reign.
        s.names->actualizeTexts(true);
        EXPECT_EQ(s.text("Name"), c.full) << c.country << " " << c.name << " " << c.surname;
        EXPECT_EQ(s.text("Panel"), c.full);
        EXPECT_EQ(s.names->fullPlayerName, c.full);
        EXPECT_EQ(s.names->getCountryNameText(), c.full);
        EXPECT_TRUE(s.g.log().contains(std::string("Full Player Name = ") + c.full));
    }
}

TEST(LeaderNames, OutsideARunningReignOnlyAForcedRefreshWrites) {
    LeaderScene s(allTexts);
    // The state is set before the frames, since the generator makes its first refresh during them
    // and that refresh must already find the reign over.
    s.state(Gamestate::gameOver);
    s.g.frames(2); // the generator's own first refresh is not forced
    EXPECT_EQ(s.text("Name"), "");
    s.names->actualizeTexts(false);
    EXPECT_EQ(s.text("Both"), "");
    s.names->actualizeTexts(true);
    EXPECT_EQ(s.text("Name"), "g0_0 s0_0 land0");
    // With the reign running, the same unforced call that wrote nothing above now writes the new
    // name.
    s.state(Gamestate::gameActive);
    s.set(V::name, 2);
    s.names->actualizeTexts(false);
    EXPECT_EQ(s.text("Name"), "g0_2 s0_0 land0");
}

TEST(LeaderNames, TheChosenNameSetsTheGenderValueThatTheGenderTextAndPictureShow) {
    LeaderScene s(allTexts);
    s.state(Gamestate::gameActive);
    s.g.frames(1);
    EXPECT_EQ(s.picto().color.a, 0.0f) << "hidden until a gender is shown";
    // The first refresh comes in the second frame. It picks g0_0, which is male, so the gender
    // text is the term "ui_days", shown as "Days".
    s.g.frames(1);
    EXPECT_EQ(s.text("Gender"), "Days") << "male, translated";
    s.set(V::name, 3); // g0_3 is female
    s.names->actualizeTexts(false);
    EXPECT_EQ(s.get(V::gender), 1.0f);
    EXPECT_EQ(s.names->gender, CountryNameGenerator::genderTypes::female);
    // Refreshing the names writes the gender value, but the gender display is asked separately
    // here, and it must come second to read the new value.
    GenderGenerator::instance()->actualizeUI();
    EXPECT_EQ(s.text("Gender"), "Level");
    EXPECT_EQ(s.picto().sprite.path, "art/female.png");
    EXPECT_EQ(s.picto().color, (platform::Color{0.2f, 0.4f, 0.6f, 1.0f})) << "its colour restored";
    s.set(V::gender, 7); // beyond the list: the last entry
    EXPECT_EQ(GenderGenerator::instance()->getGenderText(), "Level");
}

// Given name and surname come from the leader list while the country still comes from the
// generator. Each case's gender is the opposite of what the country's own given name would set:
// index 0 in country 2 is male, yet the value 1 has to survive.
TEST(LeaderNames, ALeaderListGivesTheNamesAndLeavesTheRecruitsGenderAlone) {
    LeaderScene s(allTexts + R"(, "leaderList": "/Leaders")", true,
                  R"({"name": "Leaders", "components": [{"type": "PlayerData",
                      "playerNames": ["Ada", "Ben", "Cleo"], "playerSurnames": ["Ash", "Birch"]}]})");
    s.state(Gamestate::gameActive);
    s.g.frames(2);
    struct Case {
        float name, surname, gender;
        const char* full;
    };
    for (const Case& c : {Case{0, 0, 1, "Ada Ash land2"}, Case{1.9f, 1, 0, "Ben Birch land2"},
                          Case{7, 5, 1, "Cleo Birch land2"}}) {
        // All four values are set before the refresh, which reads them together. Name 1.9 is cut
        // to 1 for Ben; 7 and 5 lie past the lists and give the last entries, Cleo and Birch.
        s.set(V::country, 2);
        s.set(V::name, c.name);
        s.set(V::surname, c.surname);
        s.set(V::gender, c.gender);
        s.names->actualizeTexts(false);
        EXPECT_EQ(s.text("Name"), c.full);
        EXPECT_EQ(s.names->getCountryNameText(), c.full);
        EXPECT_EQ(s.get(V::gender), c.gender) << "the gender stays as the recruit set it";
    }
}

TEST(LeaderNames, TheNameAndCountryTextTranslatesButTheFullNameKeepsTheGivenNameAsWritten) {
    LeaderScene s(allTexts);
    s.state(Gamestate::gameActive);
    s.g.frames(2);
    // Country 1 is the one whose country and first given name are both terms. The surname "s1_0"
    // has no translation and comes through unchanged.
    s.set(V::country, 1);
    s.names->actualizeTexts(false);
    EXPECT_EQ(s.text("Country"), "Days");
    // The full name translates only the country. The combined text and GetNameString translate the
    // given name too, so the two forms must not be swapped for one another.
    EXPECT_EQ(s.text("Name"), "ui_level s1_0 Days");
    EXPECT_EQ(s.text("Both"), "Level s1_0 Days");
    EXPECT_EQ(s.names->GetNameString(), "Level s1_0");
    EXPECT_EQ(s.names->GetCountryString(), "Days");
}

// Place 0 is the name and place 1 the country. Doubled braces give one literal brace, a width pads
// on the left, a negative width on the right: "land0" in 7 places gets two spaces. A format that
// cannot be used falls back to name, space, country.
TEST(LeaderNames, TheFormatPlacesNameAndCountry) {
    struct Case {
        const char* format;
        const char* shown;
        bool warned;
    };
    const Case cases[] = {
        {"{0} {1}", "g0_0 s0_0 land0", false},
        {"{1}: {0}", "land0: g0_0 s0_0", false},
        {"{{{0}}}", "{g0_0 s0_0}", false},
        {"[{1,7}][{1,-7}][{0:X}]", "[  land0][land0  ][g0_0 s0_0]", false},
        {"{2}", "g0_0 s0_0 land0", true},
        {"{0", "g0_0 s0_0 land0", true},
        {"a}b", "g0_0 s0_0 land0", true},
    };
    for (const Case& c : cases) {
        // The format goes into the JSON as it is, so a new case with a quote or a backslash would
        // need escaping.
        LeaderScene s(allTexts + R"(, "countryAndNameTextFormat": ")" + c.format + "\"");
        s.state(Gamestate::gameActive);
        s.g.frames(2);
        EXPECT_EQ(s.text("Both"), c.shown) << c.format;
        // A bad format warns exactly once over these two frames, and a good one not at all.
        EXPECT_EQ(s.g.log().count(platform::LogLevel::warning), c.warned ? 1u : 0u) << c.format;
    }
}

// The missing value empties the name but not the country. The combined text keeps the separator of
// its format, hence the leading space in " land0".
TEST(LeaderNames, WithoutAGivenNameValueTheNameTextsStayEmpty) {
    LeaderScene s(allTexts, false);
    s.state(Gamestate::gameActive);
    s.g.frames(2);
    EXPECT_EQ(s.text("Name"), "");
    EXPECT_EQ(s.text("Panel"), "");
    EXPECT_EQ(s.text("Country"), "land0");
    EXPECT_EQ(s.text("Both"), " land0");
    EXPECT_GE(s.g.log().countOf("vs_name is 'null'"), 2u) << "told at every lookup";
    EXPECT_EQ(s.names->getCountryNameText(), "");
}

TEST(LeaderNames, ThePanelCopyIsWrittenOnlyWithTheNameText) {
    LeaderScene s(R"("nameTextPlayerPanel": "/UI/Panel#Text")");
    s.state(Gamestate::gameActive);
    // Set before the first frame, so a write by the generator would show. Without a nameText
    // neither the panel nor fullPlayerName is filled, even though the panel itself is connected.
    s.g.world->find("/UI/Panel")->getComponent<platform::Text>()->text = "as designed";
    s.g.frames(2);
    EXPECT_EQ(s.text("Panel"), "as designed");
    EXPECT_EQ(s.names->fullPlayerName, "");
}

TEST(LeaderNames, TermsListEachCountryThenItsSurnamesThenItsGivenNames) {
    LeaderScene s;
    auto terms = s.names->getTranslatableTerms();
    // Each country gives 1 name, 3 surnames and 5 given names, so 9 terms, and 45 for all five.
    // The size is asserted first because the next check reads the first ten, the tenth being the
    // name of country 1.
    ASSERT_EQ(terms.size(), 5u * 9u);
    EXPECT_EQ(std::vector<std::string>(terms.begin(), terms.begin() + 10),
              (std::vector<std::string>{"land0", "s0_0", "s0_1", "s0_2", "g0_0", "g0_1", "g0_2",
                                        "g0_3", "g0_4", "ui_days"}));
    EXPECT_EQ(GenderGenerator::instance()->getTranslatableTerms(),
              (std::vector<std::string>{"ui_days", "ui_level"}));
}

TEST(LeaderNames, ADisplayElsewhereCopiesTheTextsTwoFramesAfterItStartsAndWhenAsked) {
    // The generator gets no text targets here, so whatever appears in the texts was written by the
    // display.
    LeaderScene s;
    s.state(Gamestate::gameActive);
    auto* display = s.g.build(R"({"name": "Banner", "components": [{"type": "CountryNameDisplay",
        "nameText": "/UI/Name#Text", "countryText": "/UI/Country#Text", "countryNameText": "/UI/Both#Text"}]})");
    s.g.frames(2);
    EXPECT_EQ(s.text("Name"), "");
    s.g.frames(1);
    EXPECT_EQ(s.text("Name"), "g0_0 s0_0");
    EXPECT_EQ(s.text("Country"), "land0");
    EXPECT_EQ(s.text("Both"), "g0_0 s0_0 land0");
    // Only the value changes and the generator is not refreshed; showTexts still gives country 2,
    // so the strings are made from the current values when asked.
    s.set(V::country, 2);
    display->getComponent<CountryNameDisplay>()->showTexts();
    EXPECT_EQ(s.text("Both"), "g2_0 s2_0 land2");
}

TEST(LeaderNames, TheFixedLeaderListShowsTheStoredNameIndex) {
    GameWorld g;
    // Stored before the display is built, and no frame runs before the check, so the display reads
    // the index while it is being built. Here 1.5 becomes 2, Cleo, whereas the generator cuts a
    // name index down to 1.
    SecurePlayerPrefs::SetFloat("name", 1.5f);
    g.build(R"({"name": "Leaders", "components": [{"type": "PlayerData",
        "playerNames": ["Ada", "Ben", "Cleo"], "playerSurnames": ["Ash", "Birch", "Cole"]}]})");
    auto* shown = g.build(R"({"name": "Shown", "components": [{"type": "Text"},
        {"type": "DisplayPlayerName", "playerDataObject": "/Leaders", "playerNameText": "/Shown#Text"}]})");
    EXPECT_EQ(shown->getComponent<platform::Text>()->text, "Cleo") << "1.5 rounds half to even";
    // An index past the list is not pulled back to the last entry as in the generator: the text
    // keeps its "-" and the log names the index and the list's size.
    SecurePlayerPrefs::SetFloat("name", 5);
    auto* outside = g.build(R"({"name": "Outside", "components": [{"type": "Text", "text": "-"},
        {"type": "DisplayPlayerName", "playerDataObject": "/Leaders", "playerNameText": "/Outside#Text"}]})");
    EXPECT_EQ(outside->getComponent<platform::Text>()->text, "-");
    EXPECT_TRUE(g.log().contains("DisplayPlayerName: the stored leader 5 is not in the list of 3 "
                                 "leader names; the name is not shown."));
}
