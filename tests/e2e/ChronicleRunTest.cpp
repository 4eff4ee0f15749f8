// The default game's chronicle played headless: the fallen camp as a game-over screen (the reign
// archived once, the record counting the reign that just ended, the fallen leader's row, the
// next reign only on the player's word, and a restart on that screen starting the next reign),
// the history screen listing every fallen leader oldest first, and history events entered by
// the cards' answers on a timeline whose days follow the game's days, kept over a restart.
#include <gtest/gtest.h>

#include <set>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string threeChoices = "key press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n"
                                 "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n"
                                 "key press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n";
const std::string fall = "call /Values/soldiers#ValueScript.setValue -5\nwait 30\n";
// The table's buttons, in pixels of the default 540 x 960 screen (y upward).
const std::string openTimeline = "pointer down 270 36\nwait 1\npointer up 270 36\nwait 4\n";
const std::string openHistory = "pointer down 360 36\nwait 1\npointer up 360 36\nwait 4\n";

// A run on the folder's one store file, so that runs follow one another as restarts.
std::vector<Json> run(const TempDir& dir, const std::string& name, const std::string& script,
                      const std::string& options = "") {
    return runScript(dir, name, script, options + " --prefs '" + dir.file("prefs.sqlite") + "'");
}

const Json& inspection(const std::vector<Json>& lines, const std::string& path, int nth = 0) {
    static const Json none;
    if (const Json* line = inspected(lines, path, nth)) return *line;
    ADD_FAILURE() << "no inspect of " << path;
    return none;
}

std::string text(const std::vector<Json>& lines, const std::string& path, int nth = 0) {
    const Json& l = inspection(lines, path, nth);
    return l.contains("component") ? l["component"]["fields"]["text"].get<std::string>() : "";
}

} // namespace

TEST(ChronicleRun, TheFallenCampArchivesTheReignOnceAndWaitsForThePlayer) {
    TempDir dir;
    const std::string row = "/Canvas/Fallen/Archive/FallenLeader/";
    auto lines = run(
        dir, "fall",
        "wait 4\n" + threeChoices + fall + "wait 300\n" + "inspect /Canvas/Fallen/Record#Text\n" +
            "inspect " + row + "Days/Died#Text\ninspect " + row + "Days/Ruled#Text\n" +
            "inspect /Canvas/Fallen/Next\nmark restart\nrestart\nwait 10\n" + threeChoices + fall +
            "mark next\nkey press Return\nwait 2\nkey press Return\nwait 10\n" + openHistory +
            "inspect /Canvas/HistoryScreen/Scroll/Content\n" +
            "inspect /Canvas/HistoryScreen/Scroll/Content/HistoryRow/Header/Died#Text\n" +
            "inspect /Canvas/HistoryScreen/Scroll/Content/HistoryRow/Header/First\n");
    auto archived = ofType(lines, "archive");
    ASSERT_EQ(archived.size(), 2u)
        << "each reign archived once, also over a restart on the fallen camp";
    EXPECT_EQ(archived[0]["entry"], 0);
    EXPECT_EQ(archived[0]["daysLeader"], 3);
    EXPECT_EQ(archived[1]["entry"], 1);
    EXPECT_EQ(ofType(lines, "gameOver").size(), 2u);

    EXPECT_EQ(text(lines, "/Canvas/Fallen/Record#Text"), "Most days survived: 3")
        << "the reign that just ended counts";
    EXPECT_EQ(text(lines, row + "Days/Died#Text"),
              "DAY " + std::to_string(archived[0]["dayDied"].get<int>()));
    EXPECT_EQ(text(lines, row + "Days/Ruled#Text"), "3 Days as Leader");
    EXPECT_EQ(inspection(lines, "/Canvas/Fallen/Next")["activeSelf"], true);

    // 300 frames on the fallen camp: no reload; the restart began the next reign, and Return the
    // one after.
    auto marks = ofType(lines, "mark");
    auto reigns = ofType(lines, "newReign");
    auto loads = ofType(lines, "sceneLoad");
    ASSERT_EQ(marks.size(), 2u);
    ASSERT_EQ(reigns.size(), 3u);
    ASSERT_EQ(loads.size(), 3u) << "start-up, the restart's start-up, the reload asked for";
    EXPECT_EQ(ofType(lines, "restart").size(), 1u);
    EXPECT_GE(loads[2]["frame"].get<int>(), marks[1]["frame"].get<int>());
    EXPECT_LT(loads[2]["frame"].get<int>(), marks[1]["frame"].get<int>() + 5);

    // Both leaders on the history screen, oldest first: the first row is the first leader's.
    const Json& rows = inspection(lines, "/Canvas/HistoryScreen/Scroll/Content");
    EXPECT_EQ(rows["children"], (Json::array({"HistoryRow", "HistoryRow"})));
    EXPECT_EQ(text(lines, "/Canvas/HistoryScreen/Scroll/Content/HistoryRow/Header/Died#Text"),
              "DAY " + std::to_string(archived[0]["dayDied"].get<int>()));
    EXPECT_EQ(
        inspection(lines,
                  "/Canvas/HistoryScreen/Scroll/Content/HistoryRow/Header/First")["activeSelf"],
        true);
}

TEST(ChronicleRun, CardsEnterHistoryEventsOnTheDaysTheyHappenAndTheStripShowsThem) {
    TempDir dir;
    // From day 14 every moment of the chronicle may come; three of them are dealt between other
    // cards (each dealt card after the answer before it), answered left and right in turn.
    const char* dealt[] = {"card_name_camp", "card_first_snow",  "card_dog",     "card_camp_fever",
                           "card_training",  "card_harvest_feast", "card_airdrop", "card_fuel"};
    std::string script = "wait 10\ncall /Values/days#ValueScript.setValue 14\n";
    for (int i = 0; i < 8; ++i)
        script += std::string("deal ") + dealt[i] + "\n" +
                  (i % 2 ? "key press RightArrow\nwait 20\nkey press RightArrow\nwait 40\n"
                         : "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 40\n");
    script += "inspect /Values/days#ValueScript\n" + openTimeline +
              "wait 300\ninspect /Canvas/TimelineScreen/Strip/Content\n" +
              "inspect /Canvas/TimelineScreen/Day/Number#Text\nrestart\nwait 10\n" + openTimeline +
              "inspect /Canvas/TimelineScreen/Strip/Content\n";
    auto lines = run(dir, "chronicle", script, "--seed 2");
    auto entries = ofType(lines, "timeline");
    ASSERT_EQ(entries.size(), 3u) << "each dealt moment of the chronicle enters it";
    std::set<std::string> keys;
    int lastYear = 0;
    for (const Json& e : entries) {
        keys.insert(e["event"].get<std::string>());
        EXPECT_GE(e["year"].get<int>(), 15) << "entered on the day of its choice";
        EXPECT_GE(e["year"].get<int>(), lastYear);
        lastYear = e["year"].get<int>();
        EXPECT_FALSE(e["addText"].get<std::string>().empty());
    }
    EXPECT_EQ(keys.size(), entries.size()) << "each moment once a reign";

    // One row per day from day 0 to today, before the two rows that end the strip, and the day
    // at the scrollbar's end once it has glided there.
    const int days =
        inspection(lines, "/Values/days#ValueScript")["component"]["fields"]["value"].get<int>();
    const Json& strip = inspection(lines, "/Canvas/TimelineScreen/Strip/Content");
    ASSERT_EQ(strip["children"].size(), static_cast<std::size_t>(days + 1 + 2));
    EXPECT_EQ(strip["children"].back(), "Margin");
    EXPECT_EQ(text(lines, "/Canvas/TimelineScreen/Day/Number#Text"), std::to_string(days));
    // The chronicle outlasts the restart.
    EXPECT_EQ(inspection(lines, "/Canvas/TimelineScreen/Strip/Content", 1)["children"].size(),
              strip["children"].size());
}

TEST(ChronicleRun, TheBackKeyOnTheFallenCampOpensTheRecruitsAndNeverQuits) {
    // Back on the fallen camp goes on to the recruits, back there returns to the camp; neither
    // quits nor skips the choice of the next leader, which Return then makes.
    TempDir dir;
    auto lines = run(dir, "back",
                     "wait 10\n" + fall +
                         "mark back\nkey press Escape\nwait 4\ninspect /Canvas/Recruit\n"
                         "key press Escape\nwait 4\ninspect /Canvas/Recruit\ninspect /Canvas/Fallen/Next\n"
                         "key press Escape\nwait 4\nkey press Return\nwait 10\ninspect /Canvas/Fallen/Next\n");
    auto recruits = ofType(lines, "inspect");
    ASSERT_EQ(recruits.size(), 4u);
    EXPECT_EQ(recruits[0]["activeSelf"], true) << "back opened the recruits";
    EXPECT_EQ(recruits[1]["activeSelf"], false) << "back closed them";
    EXPECT_EQ(recruits[2]["activeSelf"], true) << "the camp's next-leader view is back";
    auto loads = ofType(lines, "sceneLoad");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_GE(loads[1]["frame"].get<int>(), ofType(lines, "mark").at(0)["frame"].get<int>());
    EXPECT_EQ(ofType(lines, "newReign").size(), 2u);
    EXPECT_EQ(recruits[3]["activeSelf"], false) << "the next reign's camp stands";
}
