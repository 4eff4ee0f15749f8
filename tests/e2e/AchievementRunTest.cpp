// The achievements of the default game end to end: days of play that reach a stage (its popup
// and its sound, its object on the achievements screen) and a fall that counts its cause, both
// kept over a restart with the progress text; `holdout check` on stage targets that do not rise
// and on an achievement nothing raises, located in their files; `holdout sim` on the achievements its
// players reached and never reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;
namespace fs = std::filesystem;

namespace {

const std::string rows = "/Canvas/AchievementsScreen/List/Viewport/Content/";

// One day: an answer of the shown card leaned and confirmed by the arrow key, the left and the
// right in turn, and the quiet day dealt next (whatever the draw): its answers add health or a
// few resources, so no run of days ends the reign.
std::string days(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        const std::string key = i % 2 ? "RightArrow" : "LeftArrow";
        out += "deal card_quiet_day\nkey press " + key + "\nwait 20\nkey press " + key + "\nwait 45\n";
    }
    return out;
}

std::string inspections(const std::string& mark) {
    return "mark " + mark +
           "\ninspect /Achievements#AchievementsScript\ninspect "
           "/Canvas/AchievementPopup/Title#Text\n"
           "inspect " +
           rows + "ruleDays/Stage1\ninspect /Canvas/AchievementsScreen/Progress#Text\n";
}

// The counter of the achievement of type number `typ` in an inspect line of AchievementsScript.
int counter(const Json& inspect, int typ) {
    for (const Json& config : inspect["component"]["fields"]["achievements"])
        if (config["typ"] == typ) return config["achievementCnt"].get<int>();
    return -1;
}

std::string text(const Json* inspect) {
    return inspect ? inspect->at("component").at("fields").at("text").get<std::string>() : "<none>";
}

// A copy of the default game in `dir`/game with the first `from` of `file` replaced by `to`.
fs::path editedGame(const TempDir& dir, const std::string& file, const std::string& from,
                    const std::string& to) {
    fs::path game = dir.path() / "game";
    fs::copy(HOLDOUT_DEFAULT_CONTENT, game, fs::copy_options::recursive);
    std::string content = readAll(game / file);
    auto at = content.find(from);
    EXPECT_NE(at, std::string::npos) << file << " holds no " << from;
    if (at != std::string::npos) content.replace(at, from.size(), to);
    std::ofstream(game / file, std::ios::binary | std::ios::trunc) << content;
    return game;
}

} // namespace

TEST(AchievementRun, DaysOfPlayAndAFallReachStagesThatOutliveTheReign) {
    TempDir dir;
    const std::string store = dir.file("prefs.sqlite");
    const std::string script =
        "wait 4\n" + days(9) + inspections("nine") + days(1) + inspections("ten") +
        "call /Values/soldiers#ValueScript.setValue -5\nwait 10\n" + inspections("fallen") +
        "restart\nwait 4\n" + inspections("restarted");
    auto lines = runScript(dir, "days", script, "--prefs '" + store + "'");
    const std::string achievements = "/Achievements#AchievementsScript";
    const std::string title = "/Canvas/AchievementPopup/Title#Text";
    const std::string stage = rows + "ruleDays/Stage1";
    const std::string progress = "/Canvas/AchievementsScreen/Progress#Text";
    constexpr int ruleDays = 1, deathSoldiersLow = 17;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(inspected(lines, achievements, i) && inspected(lines, title, i) &&
                    inspected(lines, stage, i) && inspected(lines, progress, i));

    // Nine days: counted, no stage reached yet.
    EXPECT_EQ(counter(*inspected(lines, achievements, 0), ruleDays), 9);
    EXPECT_EQ((*inspected(lines, stage, 0))["activeSelf"], false);
    // The tenth day hits the first target: its popup and its row's first stage.
    EXPECT_EQ(counter(*inspected(lines, achievements, 1), ruleDays), 10);
    EXPECT_EQ(text(inspected(lines, title, 1)), "Ten days");
    EXPECT_EQ((*inspected(lines, stage, 1))["activeSelf"], true);
    // The last guard falls: the cause is counted and shown.
    EXPECT_EQ(counter(*inspected(lines, achievements, 2), deathSoldiersLow), 1);
    EXPECT_EQ(text(inspected(lines, title, 2)), "Open gate");
    // A new start reads every counter back, with its stage and the progress text.
    const Json& after = *inspected(lines, achievements, 3);
    EXPECT_EQ(counter(after, ruleDays), 10);
    EXPECT_EQ(counter(after, deathSoldiersLow), 1);
    EXPECT_EQ((*inspected(lines, stage, 3))["activeSelf"], true);
    int started = 0, total = 0;
    for (const Json& config : after["component"]["fields"]["achievements"]) {
        ++total;
        if (config["achievementCnt"].get<int>() > 0) ++started;
    }
    EXPECT_GE(started, 2);
    EXPECT_EQ(text(inspected(lines, progress, 3)),
              std::to_string(started) + "/" + std::to_string(total));

    // Each stage shown plays the achievement sound: one for the tenth day, one for the fall's
    // cause (the nine days before may reach stages of their own on the way).
    int sounded = 0;
    std::vector<int> soundedBy;
    for (const Json& line : lines) {
        if (line["type"] == "mark") soundedBy.push_back(sounded);
        if (line["type"] == "audio" && line["action"] == "play" && line["source"] == "/Sounds/Achievement#AudioSource")
            ++sounded;
    }
    ASSERT_EQ(soundedBy.size(), 4u);
    EXPECT_EQ(soundedBy[1] - soundedBy[0], 1) << "the tenth day's stage sounds once";
    EXPECT_EQ(soundedBy[2] - soundedBy[1], 1) << "the fall's stage sounds too";
}

TEST(AchievementCheck, FindsTargetsThatDoNotRiseAndAchievementsNothingRaisesWhereTheyAreWritten) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* severity;
        const char* pathEnd; // the end of the finding's JSON path
        const char* message; // the start of the message
        int found = 1;       // findings of the message
    } cases[] = {
        {"a falling target", "scenes/Game.json", R"("achievementTarget": 50,)",
         R"("achievementTarget": 5,)", "error",
         "/achievements/0/achievementStages/1/achievementTarget",
         "achievement 'ruleDays': the target 5 is not above the target of the stage before (10)"},
        {"an equal target", "scenes/Game.json", R"("achievementTarget": 100,)",
         R"("achievementTarget": 50,)", "error",
         "/achievements/0/achievementStages/2/achievementTarget",
         "achievement 'ruleDays': the target 50 is not above the target of the stage before (50)"},
        {"nothing raises it", "templates/card_dog.json", "/Achievements/bestFriend#addAchievement",
         "/Achievements/marry#addAchievement", "warning", "/typ",
         "achievement 'bestFriend' is raised by no event list of the scene or its templates"},
        // The achievements' own operation with the type's number raises it as well.
        {"raised by number", "templates/card_dog.json",
         R"("call": "/Achievements/bestFriend#addAchievement.add_Achievement")",
         R"("call": "/Achievements#AchievementsScript.addAchievement", "arg": 2)", "warning",
         "/typ", "achievement 'bestFriend' is raised by no event list", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path game = editedGame(dir, c.file, c.from, c.to);
        auto r = runShell(std::string("'") + HOLDOUT_BINARY + "' check --json --content '" +
                          game.string() + "' 2>/dev/null");
        EXPECT_EQ(r.status, std::string(c.severity) == "error" ? 1 : 0) << r.output;
        auto doc = holdout::platform::parseJson(r.output);
        ASSERT_TRUE(doc) << r.output;
        int found = 0;
        for (const Json& f : (*doc)["findings"]) {
            const std::string message = f["message"].get<std::string>();
            const std::string path = f.value("path", "");
            if (message.starts_with(c.message) && f["severity"] == c.severity &&
                path.ends_with(c.pathEnd) && f["file"] == (game / "scenes/Game.json").string())
                ++found;
        }
        EXPECT_EQ(found, c.found) << r.output;
    }
}

TEST(AchievementSim, ReportsTheAchievementsPlayersReachedAndThoseNeverReached) {
    // The dog's card raises another achievement instead: nothing raises the dog's any more.
    TempDir dir;
    fs::path game =
        editedGame(dir, "templates/card_dog.json", "/Achievements/bestFriend#addAchievement",
                   "/Achievements/marry#addAchievement");
    auto r = runHoldout("sim --reigns 40 --career 20 --json --content '" + game.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    auto doc = holdout::platform::parseJson(r.output.substr(r.output.find('{')));
    ASSERT_TRUE(doc) << r.output;
    EXPECT_EQ((*doc)["players"], 2);
    const Json& achievements = (*doc)["achievements"];
    ASSERT_TRUE(achievements.contains("bestFriend") && achievements.contains("ruleDays"))
        << r.output;
    EXPECT_EQ(achievements["bestFriend"]["players"], 0);
    EXPECT_EQ(achievements["bestFriend"]["stages"], 2);
    // Forty reigns last far beyond ten days in all.
    EXPECT_EQ(achievements["ruleDays"]["players"], 2);
    EXPECT_GE(achievements["ruleDays"]["bestStage"], 1);
    std::vector<std::string> never;
    for (const auto& [name, tally] : achievements.items())
        if (tally["players"] == 0) never.push_back(name);
    std::vector<std::string> listed =
        (*doc)["achievementsNeverReached"].get<std::vector<std::string>>();
    std::sort(never.begin(), never.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, never);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "bestFriend"), listed.end());

    auto textRun = runHoldout("sim --reigns 40 --career 20 --content '" + game.string() + "'");
    EXPECT_NE(textRun.output.find(
                  "achievements (of 2 players: how many reached a stage, best stage of all)"),
              std::string::npos)
        << textRun.output;
    EXPECT_NE(textRun.output.find("achievements never reached"), std::string::npos);
    EXPECT_NE(textRun.output.find("  bestFriend           0, 0 of 2"), std::string::npos)
        << textRun.output;
}
