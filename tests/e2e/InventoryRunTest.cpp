// The supplies of the default game, played headless: the starting kit of a reign and its popups
// one after another, a card that finds supplies, the supplies screen opened from its button on
// the table with its rows laid out by category, using a supply from the detail panel, the back
// key that closes the screen before it quits the game, the supplies kept over a restart, and
// answers that show their cost and what the camp holds through placeholders.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

// Pixels of the default 540 x 960 screen (y upward) where the default game's widgets lie.
const std::string openSupplies = "pointer down 458 36\nwait 1\npointer up 458 36\nwait 3\n";
const std::string tapMedkitRow = "pointer down 270 797\nwait 1\npointer up 270 797\nwait 3\n";
const std::string tapUse = "pointer down 384 122\nwait 1\npointer up 384 122\nwait 3\n";
const std::string content = "/Canvas/InventoryScreen/List/Viewport/Content/";

// "medkit 0>1" for each item event.
std::vector<std::string> itemChanges(const std::vector<Json>& lines) {
    std::vector<std::string> out;
    for (const Json& e : ofType(lines, "item"))
        out.push_back(e["item"].get<std::string>() + " " + std::to_string(e["old"].get<int>()) +
                      ">" + std::to_string(e["new"].get<int>()));
    return out;
}

} // namespace

TEST(InventoryRun, EachReignStartsWithItsKitShownOnePopupAfterAnother) {
    TempDir dir;
    auto lines = runScript(dir, "start", "wait 400\n");
    auto kit = itemChanges(lines);
    ASSERT_GE(kit.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(kit.begin(), kit.begin() + 3),
              (std::vector<std::string>{"medkit 0>1", "canned_food 0>3", "ammunition 0>6"}));
    EXPECT_EQ(ofType(lines, "inventoryDeleted").size(), 1u)
        << "a new reign starts with an empty inventory";
    auto popups = ofType(lines, "newItemPanel");
    ASSERT_EQ(popups.size(), 3u);
    for (std::size_t i = 0; i + 1 < popups.size(); ++i)
        EXPECT_GE(popups[i + 1]["frame"].get<int>() - popups[i]["frame"].get<int>(), 78)
            << "1.3 s each";
    EXPECT_EQ(popups[2]["item"], "ammunition");
    EXPECT_EQ(popups[2]["amount"], 6);
}

TEST(InventoryRun, TheScreenListsTheSuppliesByCategoryAndTheBackKeyClosesItFirst) {
    TempDir dir;
    std::string script = "wait 200\n" + openSupplies;
    for (const char* list : {"List_medicine", "List_provisions", "List_gear"})
        script += "inspect " + content + list + "\n";
    script += "inspect " + content + "List_provisions/InventoryRow#RectTransform\n";
    script += "key press Escape\nwait 2\ninspect /Canvas/InventoryScreen\nmark still playing\n";
    script += "key press Escape\nwait 2\ninspect /Canvas/QuitConfirm\nkey press Return\nwait 5\nmark after the quit\n";
    auto lines = runScript(dir, "screen", script);
    for (const char* list : {"List_medicine", "List_provisions", "List_gear"}) {
        const Json* l = inspected(lines, content + list);
        ASSERT_TRUE(l) << list;
        EXPECT_TRUE((*l)["activeInHierarchy"].get<bool>()) << "the screen is open";
        ASSERT_EQ((*l)["children"].size(), 1u) << list;
        EXPECT_EQ((*l)["children"][0], "InventoryRow");
    }
    // The row is placed by its list's layout: as wide as the list less nothing, 116 high, at its
    // top.
    const Json* row = inspected(lines, content + "List_provisions/InventoryRow#RectTransform");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["component"]["fields"]["sizeDelta"], (Json{{"x", 952.0}, {"y", 116.0}}));
    EXPECT_EQ((*row)["component"]["fields"]["anchoredPosition"]["y"], -58.0);
    const Json* closed = inspected(lines, "/Canvas/InventoryScreen");
    ASSERT_TRUE(closed);
    EXPECT_FALSE((*closed)["activeSelf"].get<bool>());
    const Json* asked = inspected(lines, "/Canvas/QuitConfirm");
    ASSERT_TRUE(asked);
    EXPECT_TRUE((*asked)["activeSelf"].get<bool>()) << "the second press of the back key asks before quitting";
    auto marks = ofType(lines, "mark");
    ASSERT_EQ(marks.size(), 1u) << "the confirmation quits the game";
    EXPECT_EQ(marks[0]["text"], "still playing");
}

TEST(InventoryRun, ASupplyIsUsedFromTheDetailPanelAndCardsFindMoreKeptOverARestart) {
    TempDir dir;
    std::string store = dir.file("prefs.sqlite");
    // After the quiet day and the naming of the camp, the electronics store: its right answer
    // finds two radio parts.
    std::string script = "wait 4\ndeal card_name_camp\ndrag 270 480 480 470 10\nwait 45\n"
                         "deal card_electronics\ndrag 270 480 480 470 10\nwait "
                         "45\ndrag 270 480 480 470 10\nwait 200\n" +
                         openSupplies + tapMedkitRow + tapUse +
                         "restart\nwait 4\ninspect /Inventory#Inventory\n";
    auto lines = runScript(dir, "use", script, "--prefs '" + store + "'");
    auto changes = itemChanges(lines);
    EXPECT_NE(std::find(changes.begin(), changes.end(), "radio_parts 0>2"), changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(), "medkit 1>0"), changes.end());
    auto consumed = ofType(lines, "itemConsumed");
    ASSERT_EQ(consumed.size(), 1u);
    EXPECT_EQ(consumed[0]["item"], "medkit");
    // Using the medkit gave the soldiers 3 in the same frame.
    bool soldiers = false;
    for (const Json& v : ofType(lines, "value"))
        soldiers =
            soldiers || (v["frame"] == consumed[0]["frame"] && v["valueType"] == "soldiers" &&
                         v["new"].get<float>() - v["old"].get<float>() == 3.0f);
    EXPECT_TRUE(soldiers);
    const Json* after = inspected(lines, "/Inventory#Inventory");
    ASSERT_TRUE(after);
    std::vector<std::string> held;
    for (const Json& entry : (*after)["component"]["fields"]["inventory"]["items"])
        held.push_back(entry["itemKey"].get<std::string>() + " " +
                       std::to_string(entry["amount"].get<int>()));
    EXPECT_EQ(held, (std::vector<std::string>{"canned_food 3", "ammunition 6", "radio_parts 2"}))
        << "the reign goes on after the restart with what it held";
}

// Answers tell what they cost and what the camp holds: the raiders at the gate, dealt after the
// quiet day, whose left answer pays 14 supplies and whose right one spends 5 of the 6 rounds of
// the starting kit.
TEST(InventoryRun, AnswersShowWhatTheyCostAndWhatTheCampHolds) {
    TempDir dir;
    std::string script = "wait 4\ndeal card_raiders_ram\ndrag 270 480 480 470 10\nwait 45\n";
    const std::string card = "/Canvas/Table/card_raiders_ram/";
    script += "inspect " + card + "AnswerLeft#Text\ninspect " + card + "AnswerRight#Text\n";
    auto lines = runScript(dir, "answers", script);
    const Json* left = inspected(lines, card + "AnswerLeft#Text");
    const Json* right = inspected(lines, card + "AnswerRight#Text");
    ASSERT_TRUE(left && right);
    EXPECT_EQ((*left)["component"]["fields"]["text"], "Pay them 14 supplies");
    EXPECT_EQ((*right)["component"]["fields"]["text"], "Open fire: 5 of our 6 rounds");
    for (const Json& log : ofType(lines, "log"))
        EXPECT_NE(log["level"], "warning") << log["text"];
}
