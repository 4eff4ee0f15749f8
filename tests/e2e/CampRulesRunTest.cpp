// The camp's rules of the default game, played headless (the cards dealt, the starting values set): the card that shares rations
// shows its value-to-value changes while it leans and then applies them; every card moves the
// week on, and the seventh brings the ration day (resources less a 32nd of the followers and
// elders, rounded), its line in the story, the ration quest finished and the change on the strip;
// pilfering comes only when the followers outnumber the soldiers. Expected amounts are computed
// from the values the transcript reports at each moment.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../support/Process.hpp"

using holdout::platform::Json;
using namespace holdout::test;

namespace {

const std::string keyLeft = "key press LeftArrow\nwait 20\nkey press LeftArrow\nwait 45\n";
const std::string keyRight = "key press RightArrow\nwait 20\nkey press RightArrow\nwait 45\n";
const std::string strip = "/Canvas/Changes/Slot";

// The transcript read in order, with every value as it stands at each line.
struct Replay {
    explicit Replay(const std::vector<Json>& lines) {
        for (const Json& line : lines) {
            if (line["type"] == "value") now[line["valueType"].get<std::string>()] = line["new"];
            states.push_back(now);
        }
    }
    std::map<std::string, float> now;
    std::vector<std::map<std::string, float>> states; // after each line
};

int frameOf(const Json& line) {
    return line["frame"].get<int>();
}

} // namespace

TEST(CampRulesRun, RationsPilferingAndTheQuestFollowTheCampsValues) {
    TempDir dir;
    // The quiet day and the naming of the camp to the right; then the thin stores, held leaning
    // left and let go; four more cards bring the seventh day. Every card is dealt, so the run
    // does not hang on what the deck holds; the starting values are set (followers 35,
    // soldiers 37, resources 43) so that the followers come to outnumber the soldiers.
    std::string script = "wait 4\ncall /Values/followers#ValueScript.setValue 35\n"
                         "call /Values/soldiers#ValueScript.setValue 37\n"
                         "call /Values/resources#ValueScript.setValue 43\ndeal card_name_camp\ndrag 270 480 480 470 10\nwait 45\n"
                         "deal card_ration_share\ndrag 270 480 480 470 10\n"
                         "wait 75\ndeal card_electronics\npointer down 270 480\nwait 2\n"
                         "pointer move 200 480\nwait 2\n"
                         "pointer move 60 480\nwait 5\nmark leaning\npointer up 60 480\nwait 45\n"
                         "deal card_smoke\n" +
                         keyLeft + "deal card_old_sign\n" + keyRight + "deal card_map_well\n" +
                         keyLeft + "deal card_rain\n" +
                         "key press RightArrow\nwait 20\nkey press RightArrow\nwait 40\n";
    for (int slot = 0; slot < 4; ++slot)
        script += "inspect " + strip + std::to_string(slot) + "/Amount#Text\n";
    script += "wait 35\npointer down 80 36\nwait 1\npointer up 80 36\nwait 4\n"
              "inspect /Canvas/LogScreen/Scroll/Content/Lines#Text\n";
    auto lines = runScript(dir, "camp", script, "--seed 5");
    Replay replay(lines);

    // The thin stores: the lean shows the bound changes from the values of that moment, and the
    // choice applies the same amounts.
    int previewFrame = -1;
    std::map<std::string, float> shown, expectedShown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]["type"] != "preview" || lines[i]["frame"] > 160) continue;
        if (previewFrame < 0 || frameOf(lines[i]) != previewFrame) shown.clear();
        previewFrame = frameOf(lines[i]);
        shown[lines[i]["valueType"].get<std::string>()] = lines[i]["amount"];
        EXPECT_TRUE(lines[i]["certain"].get<bool>());
        expectedShown = {{"resources", replay.states[i].at("followers") * -0.1f},
                         {"followers", replay.states[i].at("elders") * 0.05f}};
    }
    EXPECT_EQ(shown, expectedShown);
    auto choices = ofType(lines, "choice");
    ASSERT_GE(choices.size(), 7u);
    EXPECT_EQ(choices[2]["card"], "card_ration_share");
    EXPECT_EQ(choices[2]["direction"], "left");
    std::map<std::string, float> applied;
    for (const Json& v : ofType(lines, "value"))
        if (v["frame"] == choices[2]["frame"] && expectedShown.count(v["valueType"]))
            applied[v["valueType"].get<std::string>()] =
                v["new"].get<float>() - v["old"].get<float>();
    ASSERT_EQ(applied.size(), expectedShown.size());
    for (const auto& [value, amount] : expectedShown)
        EXPECT_NEAR(applied[value], amount, 1e-4f) << value; // new - old carries float rounding

    // The week moves on once per card that leaves the table.
    int weekTicks = 0;
    for (const Json& r : ofType(lines, "rule"))
        weekTicks += r["object"] == "/CampRules/Week";
    EXPECT_EQ(weekTicks, static_cast<int>(ofType(lines, "cardMovedOut").size()));

    // The ration day: the seventh card out, the resources less (followers + elders) / 32 as they
    // stood, the line in the story, the quest finished by the rule that checks the stores.
    auto outs = ofType(lines, "cardMovedOut");
    ASSERT_GE(outs.size(), 7u);
    const int rationFrame = frameOf(outs[6]);
    float rationChange = NAN;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (frameOf(lines[i]) == rationFrame && lines[i]["type"] == "value" &&
            lines[i]["valueType"] == "resources") {
            const auto& before = replay.states[i - 1];
            rationChange = lines[i]["new"].get<float>() - lines[i]["old"].get<float>();
            // Rounded to the nearest whole number, halves to the even one.
            EXPECT_FLOAT_EQ(lines[i]["new"].get<float>(),
                            std::nearbyint(before.at("resources") -
                                           before.at("followers") * 0.03125f -
                                           before.at("elders") * 0.03125f));
        }
    ASSERT_FALSE(std::isnan(rationChange)) << "no ration on the seventh day";
    auto storyAt = [&](int frame) {
        std::vector<std::string> out;
        for (const Json& g : ofType(lines, "gameLog"))
            if (frameOf(g) == frame) out.push_back(g["text"]);
        return out;
    };
    EXPECT_EQ(storyAt(rationFrame),
              (std::vector<std::string>{"log_ration_day", "log_ration_held"}));
    bool questDone = false;
    for (const Json& q : ofType(lines, "quest"))
        questDone = questDone || (frameOf(q) == rationFrame && q["quest"] == "ration_day" &&
                                  q["new"] == "finished");
    EXPECT_TRUE(questDone) << "a ration day that leaves 30 in store ends the ration quest";

    // The strip shows the ration beside the last answer's changes.
    bool onStrip = false;
    for (int slot = 0; slot < 4; ++slot)
        if (const Json* t = inspected(lines, strip + std::to_string(slot) + "/Amount#Text")) {
            const std::string text = (*t)["component"]["fields"]["text"];
            onStrip =
                onStrip || (!text.empty() && std::fabs(std::stof(text) - rationChange) < 1e-4f);
        }
    EXPECT_TRUE(onStrip);

    // Pilfering fires on the rising edge of followers > soldiers only, and costs 2 resources.
    int pilfered = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]["type"] != "rule" || lines[i]["object"] != "/CampRules/Turns" ||
            lines[i]["entry"] != 0)
            continue;
        ++pilfered;
        EXPECT_GT(replay.states[i].at("followers"), replay.states[i].at("soldiers"));
        EXPECT_EQ(storyAt(frameOf(lines[i])).front(), "log_unrest");
    }
    EXPECT_GE(pilfered, 1);

    // The story screen tells the ration day in the player's words.
    const Json* story = inspected(lines, "/Canvas/LogScreen/Scroll/Content/Lines#Text");
    ASSERT_TRUE(story);
    const std::string text = (*story)["component"]["fields"]["text"];
    EXPECT_NE(text.find("Ration day: the stores were counted and shared out"), std::string::npos)
        << text;
    EXPECT_NE(text.find("The stores held out through ration day."), std::string::npos) << text;
}
