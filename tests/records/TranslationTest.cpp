// Translation terms: the lookup with its fallback over the World's term sheet, the one-manager
// rule, registration of translatable components before their first frame, the term list file
// with its status text, and TranslateAndReplace with and without a manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/prefs/TempFolder.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/prefs/MemoryPreferenceStore.hpp"
#include "platform/services/LocalizationTable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/TextReplacement.hpp"
#include "records/TranslatableContent.hpp"
#include "records/TextReplacementDisplay.hpp"
#include "records/TranslationManager.hpp"
#include "scene/GameTypes.hpp"

using namespace holdout;

namespace {

// A component that reports the designer texts it was given.
class TermSource : public TranslatableContent {
public:
    std::vector<std::string> terms;

    // The type registry is global and outlives the single test, and each TranslationWorld calls
    // this, so the lookup keeps the type from being added twice.
    static void registerType() {
        if (!platform::TypeRegistry::global().find("TermSource"))
            platform::TypeRegistry::global().add<TermSource>("TermSource");
    }
    static void describe(platform::TypeBuilder<TermSource>& t) {
        t.inherit<TranslatableContent>("TranslatableContent").field("terms", &TermSource::terms);
    }
    std::vector<std::string> getTranslatableTerms() const override { return terms; }
};

// A world over a content folder, with preferences in memory and data files in a temporary folder,
// so that no test finds what another has left.
class TranslationWorld {
public:
    explicit TranslationWorld(std::string language = "",
                              std::string contentDir = HOLDOUT_TEST_FIXTURES "/terms") {
        // Both registrations come before the first build, because JSON components are made by
        // their type name.
        GameTypes::registerAll();
        TermSource::registerType();
        platform::WorldOptions options;
        options.contentDir = std::move(contentDir);
        options.prefs = std::make_unique<platform::MemoryPreferenceStore>();
        options.dataDir = data.path();
        options.consoleLog = false;
        options.language = std::move(language);
        world = std::make_unique<platform::World>(std::move(options));
        // The scope makes this world the current one for static calls such as translateIfAvail,
        // which take no world and hand the term back unchanged when there is none.
        scope = std::make_unique<platform::World::Scope>(*world);
    }
    // The scope refers to the world and has to end before it.
    ~TranslationWorld() {
        scope.reset();
        world.reset();
    }

    platform::GameObject* build(const std::string& json) {
        auto parsed = platform::parseJson(json);
        return parsed ? world->instantiate(*parsed, nullptr, "test") : nullptr;
    }
    platform::GameObject* manager(const std::string& name = "Translation") {
        return build(R"({"name": ")" + name +
                     R"(", "components": [{"type": "TranslationManager"}]})");
    }
    // `termsJson` is pasted in as it stands and must be a whole JSON array, such as ["a"].
    TermSource* source(const std::string& name, const std::string& termsJson) {
        auto* go =
            build(R"({"name": ")" + name + R"(", "components": [{"type": "TermSource", "terms": )" +
                  termsJson + "}]}");
        return go ? go->getComponent<TermSource>() : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->step(1.0f / 60.0f);
    }
    std::string termFile() const { return data.path() + "/Dovel/TermList.txt"; }

    TempFolder data;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::World::Scope> scope;
};

// Binary mode keeps line ends as they are in the file, so the tests compare exact bytes. A file
// that cannot be opened reads as an empty text.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- translateIfAvail ----------------------------------------------------------------------

struct LookupCase {
    // Becomes the last part of the test's name, where GoogleTest allows only letters, digits and
    // underscores, and must differ from case to case.
    const char* name;
    std::string language;
    std::string term;
    std::string expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslationLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(TranslationLookup, TranslatesOrReturnsTheTermAsWritten) {
    const LookupCase& c = GetParam();
    // No manager is built in this world: the lookup needs only the current world and its language.
    TranslationWorld w(c.language);
    EXPECT_EQ(TranslationManager::translateIfAvail(c.term), c.expected);
}

// Trailing white space is cut only for the lookup, and it includes the no-break space, bytes C2 A0
// in UTF-8. A term that finds no translation comes back as written, so "Run away " keeps its
// space. A missing cell, an empty translation and an unknown language fall back the same way.
INSTANTIATE_TEST_SUITE_P(
    Terms, TranslationLookup,
    testing::Values(
        LookupCase{"english", "en", "ui_days", "Days"},
        LookupCase{"german", "de", "ui_days", "Tage"},
        // Looked up without the trailing space: the sheet's own "ui_days " row is never reached.
        LookupCase{"trailingSpaceTranslated", "en", "ui_days ", "Days"},
        LookupCase{"trailingWhiteSpaceTranslated", "de", "ui_days\t\r\n\xC2\xA0", "Tage"},
        LookupCase{"leadingSpaceNotTrimmed", "en", " ui_days", " ui_days"},
        LookupCase{"unknownKeepsItsSpace", "en", "Run away ", "Run away "},
        LookupCase{"emptyTranslation", "en", "Open the gate?", "Open the gate?"},
        LookupCase{"missingCell", "de", "ui_level", "ui_level"},
        LookupCase{"unknownLanguage", "fr", "ui_days", "ui_days"},
        LookupCase{"emptyTerm", "en", "", ""}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(Translation, FollowsTheWorldsCurrentLanguage) {
    TranslationWorld w("en");
    EXPECT_EQ(TranslationManager::translateIfAvail("ui_days"), "Days");
    w.world->setLanguage("de");
    EXPECT_EQ(TranslationManager::translateIfAvail("ui_days"), "Tage");
}

TEST(Translation, WithoutAWorldTheTermIsReturned) {
    EXPECT_EQ(TranslationManager::translateIfAvail("ui_days"), "ui_days");
}

TEST(Translation, ABrokenSheetIsReportedOnceAndTheSoundRowsStillTranslate) {
    TempFolder content;
    std::filesystem::create_directories(content.path() + "/lang");
    std::ofstream(content.file("project.json")) << R"({"gameId": "broken-terms"})";
    // The third line has three cells under a header of two. That row alone is dropped, which is
    // why "no" comes back untranslated while "yes" still works.
    std::ofstream(content.file("lang/terms.csv")) << "term,en\nyes,Yes\nno,No,Nein\n";
    TranslationWorld w("en", content.path());
    EXPECT_EQ(TranslationManager::translateIfAvail("yes"), "Yes");
    EXPECT_EQ(TranslationManager::translateIfAvail("no"), "no");
    // Two lookups, still one error: the sheet is not reported again each time a term is asked for.
    ASSERT_EQ(w.world->log().count(platform::LogLevel::error), 1u);
    // rfind with position 0 tests for a beginning: the message must open with the file's path and
    // the number of the bad row, 3.
    EXPECT_EQ(
        w.world->log().entries().back().text.rfind(content.file("lang/terms.csv") + ":3: ", 0), 0u);
}

TEST(Translation, AGameWithoutASheetTranslatesNothingAndSaysNothing) {
    TranslationWorld w("en", HOLDOUT_TEST_FIXTURES "/game");
    EXPECT_EQ(TranslationManager::translateIfAvail("ui_days"), "ui_days");
    EXPECT_EQ(w.world->localization().size(), 0u);
    EXPECT_EQ(w.world->log().entries().size(), 0u);
}

// --- one manager per scene -----------------------------------------------------------------

TEST(Translation, ASecondManagerIsReportedAndPublishedAnyway) {
    TranslationWorld w;
    auto* first = w.manager("First")->getComponent<TranslationManager>();
    EXPECT_EQ(TranslationManager::instance(), first);
    EXPECT_EQ(w.world->log().countOf("Only one 'TranslationManager' per scene allowed."), 0u);
    auto* second = w.manager("Second")->getComponent<TranslationManager>();
    EXPECT_EQ(w.world->log().countOf("Only one 'TranslationManager' per scene allowed."), 1u);
    EXPECT_EQ(TranslationManager::instance(), second);
}

// --- registration --------------------------------------------------------------------------

std::vector<TranslatableContent*> registered(const TranslationManager& m) {
    std::vector<TranslatableContent*> out;
    for (const auto& h : m.translateableContents)
        out.push_back(h.get());
    return out;
}

TEST(Translation, ComponentsRegisterBeforeTheirFirstFrameInSceneOrder) {
    TranslationWorld w;
    auto* manager = w.manager()->getComponent<TranslationManager>();
    auto* a = w.source("A", R"(["a"])");
    auto* b = w.source("B", R"(["b"])");
    EXPECT_TRUE(manager->translateableContents.empty()); // woken, not started yet
    w.frames(1);
    // C is built after A and B have started, so it registers one frame later and ends up behind
    // them.
    auto* c = w.source("C", R"(["c"])");
    w.frames(1);
    EXPECT_EQ(registered(*manager), (std::vector<TranslatableContent*>{a, b, c}));
}

TEST(Translation, AComponentWithoutAManagerInTheSceneStartsQuietly) {
    TranslationWorld w;
    auto* a = w.source("A", R"(["a"])");
    w.frames(1);
    EXPECT_TRUE(a->started());
    EXPECT_EQ(w.world->log().entries().size(), 0u);
}

TEST(Translation, RegistrationHasNoDuplicateCheckAndClearEmptiesTheList) {
    TranslationWorld w;
    auto* manager = w.manager()->getComponent<TranslationManager>();
    auto* a = w.source("A", R"(["a"])");
    w.frames(1);
    // The component has already registered itself when it started, so this call adds it a second
    // time.
    manager->registerTranslateableContentScript(a);
    EXPECT_EQ(registered(*manager), (std::vector<TranslatableContent*>{a, a}));
    manager->clearTranslatableContentScripts();
    EXPECT_TRUE(manager->translateableContents.empty());
}

// --- the term list -------------------------------------------------------------------------

// The count of a status text "N entries saved to 'Dovel/TermList.txt' at HH:MM.", or -1 for a
// text of another form.
int savedEntries(const std::string& status) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t count = 0;
    while (count < status.size() && digit(status[count])) ++count;
    const std::string middle = " entries saved to 'Dovel/TermList.txt' at ";
    // The loop has counted the leading digits; none at all, or other words after them, rules the
    // text out. Once the middle part has matched, the substr below cannot start beyond the end.
    if (count == 0 || status.compare(count, middle.size(), middle) != 0) return -1;
    std::string_view time = std::string_view(status).substr(count + middle.size());
    // "HH:MM." is six characters long, with digits at 0, 1, 3 and 4. Only the form is tested, so
    // the result does not depend on when the test runs.
    if (time.size() != 6 || !digit(time[0]) || !digit(time[1]) || time[2] != ':' || !digit(time[3]) ||
        !digit(time[4]) || time[5] != '.')
        return -1;
    return std::stoi(status.substr(0, count));
}

// The game fixture has no templates, so only the scene's components have terms.
TEST(Translation, TermListHasEachTermOnceInFirstSeenOrderWithoutTrailingSpace) {
    TranslationWorld w("", HOLDOUT_TEST_FIXTURES "/game");
    auto* manager = w.manager()->getComponent<TranslationManager>();
    w.source("A", R"(["Open the gate?", "Take it ", "Open the gate?"])");
    w.source("B", R"(["Take it", "Leave it\t", "Open the gate? "])");
    w.frames(1);
    manager->generateTermList();
    // Six texts shrink to three: "Take it " and "Take it" are one term once the trailing space is
    // cut. Each term ends its line, and one empty line closes the file.
    EXPECT_EQ(readAll(w.termFile()), "Open the gate?\nTake it\nLeave it\n\n");
    EXPECT_EQ(savedEntries(manager->saveState), 3) << manager->saveState;
}

TEST(Translation, TermListOverwritesTheOldFileAndSkipsDestroyedComponents) {
    TranslationWorld w("", HOLDOUT_TEST_FIXTURES "/game");
    auto* manager = w.manager()->getComponent<TranslationManager>();
    // Four terms make the first export longer than the second, so any remains of the old file
    // would show in the comparison.
    auto* gone = w.source("Gone", R"(["x", "y", "z", "w"])");
    w.source("Kept", R"(["kept"])");
    w.frames(1);
    manager->generateTermList();
    gone->gameObject()->destroy();
    w.frames(1);
    manager->generateTermList();
    EXPECT_EQ(readAll(w.termFile()), "kept\n\n");
    EXPECT_EQ(manager->saveState.rfind("1 entries saved to 'Dovel/TermList.txt' at ", 0), 0u);
}

TEST(Translation, AnExportThatCannotBeWrittenIsReportedAndKeepsTheStatus) {
    TranslationWorld w;
    auto* manager = w.manager()->getComponent<TranslationManager>();
    std::ofstream(w.data.file("Dovel")) << "a file where the folder should be";
    manager->generateTermList();
    // The status is set only by an export that succeeds; it was empty before, so it is still
    // empty.
    EXPECT_EQ(manager->saveState, "");
    EXPECT_EQ(w.world->log().count(platform::LogLevel::error), 1u);
}

// --- TranslateAndReplace -------------------------------------------------------------------

TEST(Translation, TranslateAndReplaceTranslatesWhenTheSceneHasAManager) {
    TranslationWorld w("de");
    // Without a manager the term stays as it is, although the language is de and the sheet has it.
    // translateIfAvail alone would give "Tage" here.
    EXPECT_EQ(TextReplacement::TranslateAndReplace("ui_days"), "ui_days");
    w.manager();
    EXPECT_EQ(TextReplacement::TranslateAndReplace("ui_days"), "Tage");
    // Filled after translation; this scene has no value store, so nothing is found.
    EXPECT_EQ(TextReplacement::TranslateAndReplace("Days: {value=days}"), "Days: <?>");
}

} // namespace

// --- text displays -------------------------------------------------------------------------

TEST(Translation, TextDisplayShowsItsTranslatedTextAFrameAfterStartAndListsIt) {
    TranslationWorld w("de");
    auto* manager = w.manager()->getComponent<TranslationManager>();
    auto* label = w.build(R"({"name": "Label", "components": [{"type": "Text", "text": "as designed"},
        {"type": "TextReplacementDisplay", "textField": {"textField": "/Label#Text"}, "text": "ui_days"}]})");
    ASSERT_NE(label, nullptr);
    auto* text = label->getComponent<platform::Text>();
    w.frames(1); // starts
    // The first frame only starts the display, so the designer's text is still there; the second
    // writes the translation.
    EXPECT_EQ(text->text, "as designed");
    w.frames(1);
    EXPECT_EQ(text->text, "Tage");
    text->text = "changed";
    w.frames(3);
    EXPECT_EQ(text->text, "changed") << "shown once, not every frame";
    // A direct call writes the text again, replacing what was put there by hand since.
    label->getComponent<TextReplacementDisplay>()->actualizeTextOutput();
    EXPECT_EQ(text->text, "Tage");
    // The list holds the terms themselves, not translations, so ui_days is expected although the
    // label shows "Tage".
    manager->generateTermList();
    // Then the text displays of the fixture's two card templates.
    EXPECT_EQ(readAll(w.termFile()), "ui_days\ncard_note\nfallback_note\n\n");
}

// A screen that starts closed never starts its components, and a template is built only when
// it is needed (a popup): the list has their terms all the same, after the registered ones.
TEST(Translation, TermListHoldsTheTermsOfClosedScreensAndOfTemplatesAfterTheRegisteredOnes) {
    TranslationWorld w;
    auto* manager = w.manager()->getComponent<TranslationManager>();
    w.build(R"({"name": "Screen", "active": false, "children": [
        {"name": "Header", "components": [{"type": "TermSource", "terms": ["screen_header"]}]},
        {"name": "Again", "components": [{"type": "TermSource", "terms": ["open_later"]}]}]})");
    // "open_later" is also in the closed screen above. The registered components are listed first,
    // so it stands at the table's place and is not repeated later.
    w.source("Table", R"(["open_later", "table_label"])");
    w.frames(1);
    ASSERT_EQ(manager->translateableContents.size(), 1u) << "only the table's source started";
    manager->generateTermList();
    EXPECT_EQ(readAll(w.termFile()),
              "open_later\ntable_label\nscreen_header\ncard_note\nfallback_note\n\n");
    // Two terms from the table, one new one from the closed screen and two from the fixture's
    // templates make five.
    EXPECT_EQ(manager->saveState.rfind("5 entries saved", 0), 0u);
    EXPECT_EQ(manager->translateableContents.size(), 1u) << "the export registers nothing";
}

TEST(Translation, TermListHoldsEveryTextOfTheDecksCardsTheFallbackAndTheShownCard) {
    // Up and down answers, button texts, results and the text displays on the cards, for the
    // deck's templates, the fallback card outside the deck and a card the scene placed; each
    // term once, and no empty line for the texts a card leaves empty.
    TranslationWorld w;
    auto* manager = w.manager()->getComponent<TranslationManager>();
    // This card is in the scene, not among the deck's templates; the deck names it as its
    // spawnedCard by path.
    w.build(R"({"name": "Placed", "components": [{"type": "EventScript",
        "textFields": {"titleText": {"textContent": "placed_title"}, "answerDown": {"textContent": "placed_down"}}}],
        "children": [{"name": "Note", "components": [{"type": "TextReplacementDisplay", "text": "placed_note"}]}]})");
    // termFallback is named only as fallBackCard, not in allCards. Without a deck the tests above
    // list just the templates' notes; with it their titles, answers and button texts are listed as
    // well.
    w.build(R"({"name": "Deck", "components": [{"type": "CardStack", "spawnedCard": "/Placed",
        "fallBackCard": "termFallback", "allCards": [{"groupName": "g", "groupCards": ["termCard"]}]}]})");
    w.frames(1);
    manager->generateTermList();
    // The placed note comes first because its display registered itself on starting. The placed
    // card's own title and answer come last, after the deck's templates and the fallback.
    EXPECT_EQ(readAll(w.termFile()),
              "placed_note\n"
              "card_title\ncard_question\ncard_left\ncard_right\ncard_up\ncard_down\n"
              "card_button\ncard_log\ncard_note\n"
              "fallback_title\nfallback_up\nfallback_button\nfallback_note\n"
              "placed_title\nplaced_down\n\n");
}
