// Quest lists and quest panels: rows by filter in book order with the template of each state,
// a state admitted twice, no filters as showAll, the counts one notification behind, missing
// templates and a template without a quest display, and the panel's widgets. The fixture
// content holds the quests coast, fever, radio, scouts and well.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "records/QuestDefinition.hpp"
#include "records/Quest_UIItem.hpp"
#include "records/Quest_UIList.hpp"
#include "records/Quests.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

// The macro has to expand to a string literal, because it is joined to the path by placing the two
// literals side by side.
const std::string fixtures = HOLDOUT_TEST_FIXTURES "/quests";

// A book of coast (active), fever (finished), radio (idle), scouts (active), well (finished),
// and a list with `list` (its extra fields, with a leading comma) and counter texts.
class ListScene {
public:
    // The steps depend on their order. The record is stored before anything is built, so that the
    // book finds it, and the values, the book and the counter texts exist before the list that
    // refers to them.
    explicit ListScene(const std::string& list = "") : g(fixtures) {
        // The order of the quests here is the book order the rows are checked against. State 0 is
        // idle, 1 active and 2 finished, so the 2 finished out of 5 quests give the text "2 / 5".
        SecurePlayerPrefs::SetString(
            "Quests",
            R"({"nrOfQuests":5,"nrOfFinishedQuests":2,"quests":[{"questKey":"coast","activeState":1},{"questKey":"fever","activeState":2},
            {"questKey":"radio","activeState":0},{"questKey":"scouts","activeState":1},
            {"questKey":"well","activeState":2}]})");
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]}]})");
        g.build(R"({"name": "Quests", "components": [{"type": "Quests"}]})");
        g.build(R"({"name": "Counts", "children": [
            {"name": "Done", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "All", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Both", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        // `list` is spliced in after the standard fields. A field that it repeats replaces the one
        // above: a second UI_OpenTemplate of "plain" turns the idle quest's row into a Plain one.
        g.build(R"({"name": "List", "components": [{"type": "RectTransform"},
            {"type": "Quest_UIList", "UI_OpenTemplate": "quest_open",
             "UI_ActiveTemplate": "quest_active", "UI_CompletedTemplate": "quest_done",
             "questNumberDisplay": {"completedQuestsText": "/Counts/Done#Text",
               "overallQuestText": "/Counts/All#Text", "combinedTexts": "/Counts/Both#Text"})" +
                list + "}]}");
        quests = Quests::instance();
        // Two frames are needed. The list builds its rows at start and builds them again at the
        // book's first notice, so a message about a row is logged twice by the time a test looks.
        g.frames(2);
    }

    // Each row as "<template object name>:<title>".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& child : g.world->find("/List")->children()) {
            // Rows replaced by a rebuild can still be among the children while marked destroyed.
            // Counting them would mix old rows with new ones.
            if (child->destroyed()) continue;
            // A template without a Title child gives an empty title, so its row reads "Plain:"
            // instead of failing on a null pointer.
            platform::GameObject* title = child->find("Title");
            out.push_back(child->name + ":" +
                          (title ? title->getComponent<platform::Text>()->text : ""));
        }
        return out;
    }
    std::string text(const std::string& path) {
        // Nothing is checked on the way, so the path must name an existing object that has a Text
        // component.
        return g.world->find(path)->getComponent<platform::Text>()->text;
    }

    GameWorld g;
    // Points into the world held by g and is valid only as long as the book's object lives there.
    Quests* quests = nullptr;
};

using Rows = std::vector<std::string>;

} // namespace

TEST(QuestList, FiltersApplyOneAfterTheOtherEachInBookOrder) {
    struct Case {
        std::string filters;
        Rows rows;
    };
    // Filters append rows and do not remove duplicates. With showAll and then showActive, five
    // rows come first and the two active quests follow once more, seven in total. An empty filter
    // array gives the same five rows as showAll.
    const std::vector<Case> cases{
        {R"(["showActive", "showCompleted"])",
         {"Active:quest_coast", "Active:quest_scouts", "Done:quest_fever", "Done:quest_well"}},
        {R"(["showAll", "showActive"])",
         {"Active:quest_coast", "Done:quest_fever", "Open:quest_radio", "Active:quest_scouts",
          "Done:quest_well", "Active:quest_coast", "Active:quest_scouts"}},
        {R"([])",
         {"Active:quest_coast", "Done:quest_fever", "Open:quest_radio", "Active:quest_scouts",
          "Done:quest_well"}},
        {R"(["showOpen"])", {"Open:quest_radio"}},
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, since the filters are read when the list is built.
        // The leading comma joins them to the fields already there.
        ListScene s(R"(, "questDisplayFilters": )" + c.filters);
        EXPECT_EQ(s.rows(), c.rows) << c.filters;
        EXPECT_EQ(s.g.log().count(platform::LogLevel::error), 0u);
    }
}

TEST(QuestList, RowsShowTheirQuestAndTheCountsLagOneNotificationBehind) {
    ListScene s;
    EXPECT_EQ(s.text("/Counts/Both"), "2 / 5");
    EXPECT_EQ(s.text("/Counts/Done"), "2");
    EXPECT_EQ(s.text("/Counts/All"), "5");
    // This pointer is good only until the list rebuilds, so the row's widgets are checked before
    // any quest changes.
    platform::GameObject* coast = s.g.world->find("/List")->children()[0].get();
    EXPECT_EQ(coast->find("Text")->getComponent<platform::Text>()->text, "quest_coast_text");
    EXPECT_EQ(coast->find("Reward")->getComponent<platform::Text>()->text, "quest_coast_reward");
    // Coast is active, so its toggle is off. Fever, the second row in book order, is finished and
    // has it on.
    EXPECT_FALSE(coast->find("Done")->getComponent<platform::Toggle>()->isOn());
    EXPECT_TRUE(s.g.world->find("/List")
                    ->children()[1]
                    ->find("Done")
                    ->getComponent<platform::Toggle>()
                    ->isOn());
    // The list rebuilds inside the notification, before the book refreshes its counters.
    s.quests->fullfill_quest_if_active(s.quests->GetQuestFromCatalogByKey("coast"));
    s.g.frames(1);
    // The row already shows the new state while the counter text still holds the old number: both
    // come from the same rebuild, but the counters were read before coast was added to them.
    EXPECT_EQ(s.rows()[0], "Done:quest_coast");
    EXPECT_EQ(s.text("/Counts/Both"), "2 / 5");
    // Any further notification would do here. It makes the list read the counters again, and these
    // now include coast: 2 + 1 = 3 finished.
    s.quests->SetRandomQuestActive();
    s.g.frames(1);
    EXPECT_EQ(s.text("/Counts/Both"), "3 / 5");
}

TEST(QuestList, AMissingTemplateSkipsItsRowsAndARowWithoutADisplayIsReported) {
    ListScene s(R"(, "UI_OpenTemplate": "plain", "UI_CompletedTemplate": null)");
    // Fever and well are finished and have no template, so they leave no row. Radio is idle and
    // gets the plain object, which has no title.
    EXPECT_EQ(s.rows(), (Rows{"Active:quest_coast", "Plain:", "Active:quest_scouts"}));
    const auto& log = s.g.log().entries();
    auto count = [&](const std::string& text) {
        // The whole message must match, so a changed wording shows up as a count of 0.
        return std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.text == text; });
    };
    EXPECT_EQ(count("The parameter 'UI_CompletedTemplate' for the script Quest_UIList was not "
                    "configured at List. Element will not be displayed."),
              4)
        << "two finished quests, built at start and at the book's first notice";
    // Radio is the one quest drawn with the plain template, and the list is built twice: 1 x 2 = 2
    // messages.
    EXPECT_EQ(count("The Prefab for quest UI-items should have a 'Quest_UIItem' script. This "
                    "script was not found. Skipping display."),
              2);
    // The plain object stays a child of the list but does not become a list element. That leaves
    // coast and scouts, although rows() shows three entries.
    EXPECT_EQ(s.g.world->find("/List")->getComponent<Quest_UIList>()->listElements.size(), 2u);
}
