// The fallen-leader archive: the keys of each entry written from the stored values (rounded) and
// the game log, the count, the transcript event; the history list with its rows oldest first,
// texts, portraits, the first-leader marker, names from the leader list or the country lists,
// the scroll position and the newest-only list of a game-over screen; and the scroll button
// that follows the log view's scroll bar.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DynamicPlayerScrollScript.hpp"
#include "progression/HistoryPlayerInfo.hpp"
#include "progression/SavePlayerOnGameOver.hpp"
#include "records/GameLogger.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

// Follows a fallen leader from stored values to the history screen. storeLeader fills the
// preferences, SavePlayer copies them with the log text into keys numbered Player0, Player1 and so
// on and raises numSavedPlayers, and the screen builds its rows from those entries. The
// preferences link writer and screen, so a test saves its leaders before it calls historyScreen,
// or calls MakeTheList again afterwards. The expected numbers start at Player0, which needs an
// empty archive at the start of each test.
const std::string fixtures = HOLDOUT_TEST_FIXTURES "/timeline";

// The stored numbers of a leader's values, as the value store keeps them.
void storeLeader(float name, float surname, float country, float days, float ruled) {
    // Name, surname and country are positions in lists, kept as floats, so a test can pass 2.5 and
    // see how the archive rounds it.
    SecurePlayerPrefs::SetFloat("name", name);
    SecurePlayerPrefs::SetFloat("surname", surname);
    SecurePlayerPrefs::SetFloat("gender", 1);
    SecurePlayerPrefs::SetFloat("country", country);
    SecurePlayerPrefs::SetFloat("days", days);
    SecurePlayerPrefs::SetFloat("daysCurrentPlayer", ruled);
}

// A game log and the archive writer.
class Archive {
public:
    Archive() : g(fixtures) {
        g.build(R"({"name": "GameLog", "components": [{"type": "GameLogger"},
            {"type": "SavePlayerOnGameOver"}]})");
        g.frames(1);
        log = GameLogger::instance();
        saver = g.world->find("/GameLog")->getComponent<SavePlayerOnGameOver>();
    }
    // Owns the world. log and saver are plain pointers to components inside it, valid only while
    // it and its /GameLog object live.
    GameWorld g;
    GameLogger* log = nullptr;
    SavePlayerOnGameOver* saver = nullptr;
};

// The leader list and a history screen of `fields` (a leading comma) under a scroll view.
DynamicPlayerScrollScript* historyScreen(GameWorld& g, const std::string& fields = "") {
    // Two sources of names stand side by side: PlayerData has one list each of names and surnames,
    // while CountryNameGenerator has lists per country. Which one the rows use depends on whether
    // `fields` sets nameGenerator.
    g.build(R"({"name": "Leaders", "components": [{"type": "PlayerData",
        "playerNames": ["Ada", "Ben", "Cleo"], "playerSurnames": ["Ash", "Birch"],
        "playerPortraits": ["art/bridge.png", "art/b.png", "art/c.png"]},
        {"type": "CountryNameGenerator", "Countries": [
          {"listEntry": "north", "nameComb": [{"name": "Liv"}], "surname": ["Berg"]},
          {"listEntry": "south", "nameComb": [{"name": "Ana"}, {"name": "Rui"}],
           "surname": ["Costa", "Silva"]}]}]})");
    // `fields` is spliced in at the end of the DynamicPlayerScrollScript object, so it can set
    // that component's fields only. The content takes its height from its rows through the layout
    // group and the size fitter, which gives the view something to scroll.
    g.build(
        R"({"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}],
        "children": [{"name": "History", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
          {"type": "ScrollView", "content": "/Canvas/History/Content#RectTransform", "horizontal": false},
          {"type": "DynamicPlayerScrollScript", "playerDataObject": "/Leaders",
           "scrollView": "/Canvas/History#ScrollView", "scrollContent": "/Canvas/History/Content", "scrollItemTemplate": "leader")" +
        fields + R"(}],
          "children": [{"name": "Content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
            {"type": "VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": false},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}]})");
    return g.world->find("/Canvas/History")->getComponent<DynamicPlayerScrollScript>();
}

// Returns the rows in child order, which is the order on screen, and skips children without a
// HistoryPlayerInfo. Rows replaced by a new list stay children until the frame ends, so run a
// frame before calling this after MakeTheList.
std::vector<HistoryPlayerInfo*> rows(GameWorld& g) {
    std::vector<HistoryPlayerInfo*> out;
    for (const auto& child : g.world->find("/Canvas/History/Content")->children())
        if (auto* info = child->getComponent<HistoryPlayerInfo>()) out.push_back(info);
    return out;
}

} // namespace

TEST(Archive, EachGameOverWritesTheNextEntryFromTheStoredValuesAndTheLog) {
    Archive a;
    std::vector<std::string> trace;
    // Subscribed before the first save so that no entry is missed. The empty default lets a line
    // without a type fall through the filter.
    a.g.world->subscribeTrace([&](const platform::Json& line) {
        if (line.value("type", "") == "archive") trace.push_back(platform::compactJson(line));
    });
    storeLeader(2.5f, 1.4f, 3.5f, 12, 5); // halves to even: 2 and 4
    a.log->addGameLog("The gate held.");
    a.saver->SavePlayer();
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player0Name"), 2);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player0Surname"), 1);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player0Country"), 4);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player0DayDied"), 12);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player0DaysLeader"), 5);
    // The log comes back with a space and two line breaks after each entry, so the archived text
    // is not the bare sentence.
    EXPECT_EQ(SecurePlayerPrefs::GetString("Player0Log"), "The gate held. \n\n");
    // The count is stored as a float, unlike the day and name keys, which are read as ints.
    EXPECT_FLOAT_EQ(SecurePlayerPrefs::GetFloat("numSavedPlayers"), 1.0f);
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("Player0Gender")) << "the gender is read, not archived";

    storeLeader(0, 0, 0, 20, 8);
    a.saver->SavePlayer();
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player1DayDied"), 20);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("Player0DayDied"), 12) << "earlier entries stay";
    EXPECT_FLOAT_EQ(SecurePlayerPrefs::GetFloat("numSavedPlayers"), 2.0f);
    ASSERT_EQ(trace.size(), 2u);
    // Searching the compact text checks the rounded values and the order of the keys together, and
    // leaves room for other keys around them.
    EXPECT_NE(trace[0].find(R"("type":"archive","entry":0,"name":2,"surname":1,"country":4,)"
                            R"("dayDied":12,"daysLeader":5)"),
              std::string::npos)
        << trace[0];
}

TEST(Archive, TheHistoryListShowsEveryLeaderOldestFirst) {
    Archive a;
    storeLeader(0, 1, 0, 12, 5);
    a.log->addGameLog("first story");
    a.saver->SavePlayer();
    // These two leaders differ only in the day they died, so "DAY 41" in the last row proves the
    // order oldest to newest.
    for (float day : {30.0f, 41.0f}) {
        storeLeader(2, 0, 0, day, 11);
        a.saver->SavePlayer();
    }
    DynamicPlayerScrollScript* list = historyScreen(a.g, R"(, "autoScrollToTheBottom": true)");
    EXPECT_EQ(list->numSavedPlayers, 3);
    std::vector<HistoryPlayerInfo*> shown = rows(a.g);
    ASSERT_EQ(shown.size(), 3u);
    // Name 0 is Ada and surname 1 is Birch; the last row has name 2 and surname 0, giving Cleo
    // Ash.
    EXPECT_EQ(shown[0]->playerNameText->text, "Ada Birch");
    EXPECT_EQ(shown[0]->playerDiedText->text, "DAY 12");
    EXPECT_EQ(shown[0]->playerRuledText->text, "5 Days as Leader");
    EXPECT_EQ(shown[0]->playerLogText->text, "first story \n\n");
    EXPECT_EQ(shown[0]->playerPortrait->sprite.path, "art/bridge.png");
    EXPECT_EQ(shown[2]->playerNameText->text, "Cleo Ash");
    EXPECT_EQ(shown[2]->playerDiedText->text, "DAY 41");
    EXPECT_EQ(shown[2]->playerPortrait->sprite.path, "art/c.png");
    EXPECT_TRUE(shown[0]->day0->activeSelf());
    EXPECT_FALSE(shown[1]->day0->activeSelf());
    EXPECT_FALSE(shown[2]->day0->activeSelf());
    // The scroll position is read only after frames have run; 0 is the bottom end, where the
    // newest row stands.
    a.g.frames(2);
    auto* view = a.g.world->find("/Canvas/History")->getComponent<platform::ScrollView>();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.0f) << "scrolled to the newest";
}

TEST(Archive, NamesComeFromTheCountryListsWhenANameGeneratorIsNamed) {
    Archive a;
    storeLeader(1, 7, 1, 3, 3); // Rui, surname clamped to the last, Silva
    a.saver->SavePlayer();
    storeLeader(0, 0, 9, 4, 1); // a country beyond the list: the last country
    a.saver->SavePlayer();
    historyScreen(a.g, R"(, "nameGenerator": "/Leaders#CountryNameGenerator")");
    std::vector<HistoryPlayerInfo*> shown = rows(a.g);
    ASSERT_EQ(shown.size(), 2u);
    // Country 1 is south, whose name 1 is Rui; PlayerData would have given Ben for the same
    // number. The second leader also ends up in south, with name 0 and surname 0: Ana Costa.
    EXPECT_EQ(shown[0]->playerNameText->text, "Rui Silva");
    EXPECT_EQ(shown[1]->playerNameText->text, "Ana Costa");
}

TEST(Archive, AnEmptyArchiveShowsNoRowsAndTheNewestOnlyListFollowsTheArchive) {
    Archive a;
    // Built while nothing is saved yet, so the list must cope with a count of zero.
    DynamicPlayerScrollScript* list = historyScreen(a.g, R"(, "newestOnly": true)");
    EXPECT_TRUE(rows(a.g).empty());
    storeLeader(0, 0, 0, 6, 6);
    a.saver->SavePlayer();
    storeLeader(1, 1, 0, 9, 3);
    a.saver->SavePlayer();
    // The list is rebuilt by this call, which picks up the two leaders saved since the screen was
    // built.
    list->MakeTheList();
    a.g.frames(1); // the rows made before are gone at the end of the frame
    std::vector<HistoryPlayerInfo*> shown = rows(a.g);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->playerDiedText->text, "DAY 9");
    // The marker depends on the place in the archive, not on the row: this row is the first on
    // screen but shows entry 1.
    EXPECT_FALSE(shown[0]->day0->activeSelf()) << "the second leader ever";
}

TEST(Archive, TheScrollButtonFollowsTheLogViewsScrollBarHalfASecondLater) {
    Archive a;
    storeLeader(0, 0, 0, 1, 1);
    a.saver->SavePlayer();
    historyScreen(a.g);
    // at(0) throws if no row was made, where [0] would be undefined behaviour.
    HistoryPlayerInfo* row = rows(a.g).at(0);
    row->scrollBar->gameObject()->setActive(false);
    // 20 frames fall short of the half second and 40 in all pass it, so these counts depend on the
    // frame length GameWorld uses.
    a.g.frames(20);
    EXPECT_TRUE(row->scrollButton->activeSelf()) << "not yet decided";
    a.g.frames(20);
    EXPECT_FALSE(row->scrollButton->activeSelf());
    row->scrollBar->gameObject()->setActive(true);
    // The first decision came without a call from the test; this one is asked for after the bar is
    // back, and the 40 frames below again cover the delay.
    row->CheckScrollViewStatus();
    a.g.frames(40);
    EXPECT_TRUE(row->scrollButton->activeSelf());
}
