// `holdout check` on a small game whose leader selection and map screen are broken in each way
// the recruit and map checks find: every finding named with the scene file and the JSON path of
// the component, and nothing reported where the content is sound.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/Process.hpp"

using namespace holdout::test;

namespace {

std::string names(int count, const char* prefix) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? ", \"" : "\"") + std::string(prefix) + std::to_string(i) + "\"";
    return out;
}

std::string changes(int count) {
    const char* types[] = {"leadership", "smarts", "charisma", "luck",  "appeal",
                           "health",     "name",   "surname",  "gender"};
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::string(i ? ", " : "") + R"({"modificationType": "set", "modifier": ")" +
               types[i] + "\"}";
    return out;
}

// A game of one scene: `leaders` with 30 names (enough for the first level of ordinary
// recruits, not for level 20 nor for premium ones), no portraits and 40 surnames; three recruits,
// four map goals and a camp picture; a deck whose one card works on goal 1011.
void writeGame(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "templates");
    dir.write("project.json", R"({ "gameId": "recruit-check", "firstScene": "Main" })");
    dir.write("templates/card_gate.json",
              R"({"name": "card_gate", "components": [{"type": "EventScript",
      "Results": {"resultLeft": {"resultType": "simple", "modifiers": {"valueChanges": [
        {"modificationType": "add", "modifier": "map1011Progress", "valueAdd": 50}]}}}}]})");
    dir.write("scenes/Main.json", R"({"objects": [
      {"name": "Leaders", "components": [{"type": "PlayerData", "playerNames": [)" +
                                      names(30, "n") +
                                      R"(], "playerPortraits": [], "playerSurnames": [)" +
                                      names(40, "s") + R"(]}]},
      {"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "luck", "components": [{"type": "ValueScript", "valueType": "luck"}]},
        {"name": "status", "components": [{"type": "ValueScript", "valueType": "map1011Status"}]}]},
      {"name": "Recruits", "active": false, "components": [
        {"type": "GenRandomPlayer", "playerDataObject": "/Leaders", "valuesToChange": [)" +
                                      changes(3) + R"(]},
        {"type": "GenRandomPremiumPlayer", "playerDataObject": "/Leaders", "valuesToChange": [)" +
                                      changes(9) + R"(]},
        {"type": "GenRandomPlayer", "playerDataObject": "/Nobody"}]},
      {"name": "Map", "active": false, "components": [
        {"type": "MapButton", "goalNumber": 1011},
        {"type": "MapButton", "goalNumber": 1021},
        {"type": "MapButton", "goalNumber": 9999},
        {"type": "MapButton", "goalNumber": 1011, "isTherePreReqToShow": true, "goalPreReq": 2092},
        {"type": "CampDisplayImage", "Camp0Sprite": "art/c0.png"}]},
      {"name": "Deck", "components": [{"type": "CardStack", "allCards": [
        {"groupName": "all", "groupCards": ["card_gate"]}]}]}]})");
}

} // namespace

TEST(RecruitMapCheck, EachBrokenRecruitAndMapGoalIsFoundWhereItIsWritten) {
    TempDir dir;
    writeGame(dir);
    auto r = runHoldout("check --content '" + dir.path().string() + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string scene = (dir.path() / "scenes/Main.json").string() + ": ";
    const std::string recruits = scene + "/objects/2/components/",
                      map = scene + "/objects/3/components/";
    for (const std::string& expected : {
             "[warning] " + recruits +
                 "0: the leader list of '/Leaders' has 30 names; the recruit draws up to "
                 "name 39 at level 20; from level 11 on, candidates have no name",
             "[warning] " + recruits +
                 "0: the leader list of '/Leaders' has 0 portraits for 30 names",
             "[error] " + recruits +
                 "0: GenRandomPlayer has 3 entries in valuesToChange; choosing the "
                 "candidate sets nine",
             "[warning] " + recruits +
                 "0: GenRandomPlayer sets 'leadership', which no ValueScript of the "
                 "scene holds",
             "[error] " + recruits +
                 "1: the leader list of '/Leaders' has 30 names; the recruit draws names "
                 "50 to 50 at the first level",
             "[error] " + recruits +
                 "1: the leader list of '/Leaders' has 40 surnames; the recruit's stat "
                 "surnames reach surname 66",
             "[error] " + recruits + "2: the recruit names no object with PlayerData",
             "[warning] " + map +
                 "1: map goal 1021: no ValueScript of the scene holds 'map1021Status'",
             "[warning] " + map +
                 "1: map goal 1021: no card of the deck changes 'map1021Progress' or "
                 "'map1021Status', so play never completes it",
             "[error] " + map + "2: map goal 9999: there is no value type 'map9999Status'",
             "[warning] " + map + "3: map goal 1011: its prerequisite goal 2092 is not on the map",
             "[warning] " + map + "4: the camp picture has no Camp1Sprite",
         })
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
    // Goal 1011 is held and moved on by the card; the premium recruit's changes are nine and its
    // 'luck' is held; the first camp sprite is set.
    for (const std::string& absent : {map + "0:", recruits + "1: GenRandomPremiumPlayer has",
                                      std::string("sets 'luck'"), std::string("no Camp0Sprite")})
        EXPECT_EQ(r.output.find(absent), std::string::npos) << absent << "\n" << r.output;
}

// A map whose goals open at levels 3 and 2, where the level is copied into playerLevel: the card
// that moves goal 1011 on without waiting for level 3 is named, the one that waits from level 2
// for goal 1021 is not; without the copy, no card can wait for a level and nothing is said.
TEST(RecruitMapCheck, ACardThatMovesAGoalOnBeforeTheMapOpensItIsNamed) {
    for (bool copied : {true, false}) {
        SCOPED_TRACE(copied ? "level copied into playerLevel" : "no copy of the level");
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "templates");
        dir.write("project.json", R"({ "gameId": "map-levels", "firstScene": "Main" })");
        auto card = [&](const std::string& name, const std::string& progress,
                        const std::string& conditions) {
            dir.write("templates/" + name + ".json",
                      R"({"name": ")" + name + R"(", "components": [{"type": "EventScript",
              "conditions": [)" + conditions + R"(],
              "Results": {"resultLeft": {"resultType": "simple", "modifiers": {"valueChanges": [
                {"modificationType": "add", "modifier": ")" + progress +
                          R"(", "valueAdd": 50}]}}}}]})");
        };
        card("card_gate", "map1011Progress", "");
        card("card_well", "map1021Progress",
             R"({"type": "standard", "value": "playerLevel", "valueMin": 2, "valueMax": 999})");
        dir.write("scenes/Main.json", std::string(R"({"objects": [
          {"name": "Progress", "components": [{"type": "DovelLevelUp",
            "stats": {"xpCosts": [{"fromLevel": 0, "xpCost": 100}]},
            "levelSave": {"saveToValue": )") + (copied ? "true" : "false") +
                                          R"(, "value": "playerLevel"}}]},
          {"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "level", "components": [{"type": "ValueScript", "valueType": "playerLevel"}]},
            {"name": "gate", "components": [{"type": "ValueScript", "valueType": "map1011Status"}]},
            {"name": "well", "components": [{"type": "ValueScript", "valueType": "map1021Status"}]}]},
          {"name": "Map", "active": false, "components": [
            {"type": "MapButton", "goalNumber": 1011, "levelNeededToUnlock": 3},
            {"type": "MapButton", "goalNumber": 1021, "showOnLevel": 2}]},
          {"name": "Deck", "components": [{"type": "CardStack", "allCards": [
            {"groupName": "all", "groupCards": ["card_gate", "card_well"]}]}]}]})");
        auto r = runHoldout("check --content '" + dir.path().string() + "'");
        const std::string scene = (dir.path() / "scenes/Main.json").string() + ": ";
        const std::string gate = "[warning] " + scene +
                                 "/objects/2/components/0: map goal 1011: card 'card_gate' moves "
                                 "it on below level 3, where the map first shows the goal open; "
                                 "give the card a condition on 'playerLevel' from 3";
        EXPECT_EQ(r.output.find(gate) != std::string::npos, copied) << r.output;
        EXPECT_EQ(r.output.find("card 'card_well'"), std::string::npos) << r.output;
    }
}
