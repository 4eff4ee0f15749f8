// The quest book of the default game through `holdout run`: the tasks drawn at start-up, a task
// finished by its conditions when the deck destroys a card (its reward, its popup, the saved book
// over a restart), and the quest book screen with its three lists and count, closed by the back
// key.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// Pixels of the default 540 x 960 screen (y upward): the quest book button beside the story one.
const std::string openBook = "pointer down 180 36\nwait 1\npointer up 180 36\nwait 3\n";
const std::string content = "/Canvas/QuestScreen/List/Viewport/Content/";

// "full_stores none>active" for each quest line.
std::vector<std::string> questChanges(const std::vector<Json>& lines) {
    std::vector<std::string> out;
    for (const Json& e : ofType(lines, "quest"))
        out.push_back(e["quest"].get<std::string>() + " " + e["old"].get<std::string>() + ">" +
                      e["new"].get<std::string>());
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// Low stores make "Full stores" a task; once the stores are full again, the next card that
// leaves finishes it: four more followers, the popup, and the book keeps it over a restart.
TEST(QuestRun, ATaskIsFinishedByItsConditionsWhenACardLeavesAndTheBookIsKept) {
    TempDir dir;
    std::string store = dir.file("prefs.sqlite");
    std::string script = "wait 4\ncall /Values/resources#ValueScript.setValue 20\n"
                         "call /Quests#Quests.FillActiveQuests\nwait 2\n"
                         "call /Values/resources#ValueScript.setValue 80\nmark full\n"
                         "drag 270 480 480 470 10\nwait 45\n"
                         "restart\nwait 4\ninspect /Quests#Quests\n";
    auto lines = runScript(dir, "finish", script, "--prefs '" + store + "'");
    auto changes = questChanges(lines);
    EXPECT_TRUE(has(changes, "clean_water none>active")) << "always drawable, so drawn at start-up";
    ASSERT_TRUE(has(changes, "full_stores none>active"));
    ASSERT_TRUE(has(changes, "full_stores active>finished"));
    int finished = -1;
    for (const Json& e : ofType(lines, "quest"))
        if (e["quest"] == "full_stores" && e["new"] == "finished") finished = e["frame"];
    const int choice = ofType(lines, "choice")[0]["frame"];
    EXPECT_GT(finished, choice) << "only when the card leaves, not when the stores fill";
    auto popups = ofType(lines, "questPopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["quest"], "full_stores");
    bool rewarded = false;
    for (const Json& v : ofType(lines, "value"))
        rewarded = rewarded || (v["frame"] == finished && v["valueType"] == "followers" &&
                                v["new"].get<float>() - v["old"].get<float>() == 4.0f);
    EXPECT_TRUE(rewarded) << "the reward comes with the finish";
    const Json* book = inspected(lines, "/Quests#Quests");
    ASSERT_TRUE(book);
    const Json& states = (*book)["component"]["fields"]["questBook"]["quests"];
    ASSERT_EQ(states.size(), 13u);
    bool kept = false;
    for (const Json& s : states)
        kept = kept || (s["questKey"] == "full_stores" && s["activeState"] == 2);
    EXPECT_TRUE(kept) << "the finished task is still finished after the restart";
}

TEST(QuestRun, TheBookScreenListsTheTasksByStateWithTheCountAndTheBackKeyClosesIt) {
    TempDir dir;
    std::string script = "wait 4\ncall /Values/resources#ValueScript.setValue 20\n"
                         "call /Quests#Quests.FillActiveQuests\nwait 2\n"
                         "call /Values/resources#ValueScript.setValue 80\n"
                         "drag 270 480 480 470 10\nwait 300\n" +
                         openBook;
    for (const char* list : {"List_active", "List_open", "List_done"})
        script += "inspect " + content + list + "\n";
    script += "inspect /Canvas/QuestScreen/Counts#Text\n";
    script += "key press Escape\nwait 2\ninspect /Canvas/QuestScreen\nmark still playing\n";
    auto lines = runScript(dir, "book", script);
    const Json* active = inspected(lines, content + "List_active");
    const Json* open = inspected(lines, content + "List_open");
    const Json* done = inspected(lines, content + "List_done");
    ASSERT_TRUE(active && open && done);
    EXPECT_TRUE((*active)["activeInHierarchy"].get<bool>()) << "the screen is open";
    const std::size_t rows =
        (*active)["children"].size() + (*open)["children"].size() + (*done)["children"].size();
    EXPECT_EQ(rows, 13u) << "every task in one of the three lists";
    ASSERT_GE((*active)["children"].size(), 1u);
    EXPECT_EQ((*active)["children"][0], "QuestRowActive");
    EXPECT_EQ((*open)["children"][0], "QuestRowOpen");
    ASSERT_EQ((*done)["children"].size(), 1u);
    EXPECT_EQ((*done)["children"][0], "QuestRowDone");
    const Json* counts = inspected(lines, "/Canvas/QuestScreen/Counts#Text");
    ASSERT_TRUE(counts);
    EXPECT_EQ((*counts)["component"]["fields"]["text"], "1 / 13");
    const Json* closed = inspected(lines, "/Canvas/QuestScreen");
    ASSERT_TRUE(closed);
    EXPECT_FALSE((*closed)["activeSelf"].get<bool>());
    EXPECT_EQ(ofType(lines, "mark").size(), 1u) << "the back key closed the screen, not the game";
}
