// The progression checks of holdout check: each fault of an experience cost list found at its
// row and field, a sound list passing, and score tables that no linker group updates.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/world/Component.hpp"
#include "tools/ProgressionCheck.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

// Collects all components of the named objects, in the order of the paths. The world keeps
// ownership, so the pointers must not be used after g is gone, and each path must name an object
// that is already built.
std::vector<platform::Component*> componentsOf(GameWorld& g,
                                               const std::vector<std::string>& paths) {
    std::vector<platform::Component*> out;
    for (const auto& path : paths)
        for (const auto& c : g.world->find(path)->components())
            out.push_back(c.get());
    return out;
}

// The findings on the given objects, each "<where><what>" with where "scene.json: /objects/0: ".
std::vector<std::string> findings(GameWorld& g, const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    // The first callback gives every component the same location, so the findings differ only in
    // the text the check itself adds.
    tools::ProgressionCheck check(
        componentsOf(g, paths),
        [](const platform::Component&) { return std::string("scene.json: /objects/0: "); },
        [&out](platform::LogLevel level, const std::string& text) {
            // Every fault planted in these tests is an error; a finding of another level fails
            // here, with its text.
            EXPECT_EQ(level, platform::LogLevel::error) << text;
            out.push_back(text);
        });
    const std::size_t counted = check.run();
    // The number run() returns has to match the number of reports made, since a caller may use
    // either to decide whether the check failed.
    EXPECT_EQ(counted, out.size());
    return out;
}

} // namespace

TEST(ProgressionCheck, ACostListThatDoesNotRiseIsFoundAtItsRow) {
    // `costs` is the raw JSON of the list and `found` the findings in the order they are reported.
    // Costs of 100, 100 and 250 pass, so a cost may stay the same from row to row but not fall.
    // The last list shows that one row can have several findings: its row 2 costs 0, starts at
    // level 5 after a row that also starts at 5, and falls from 200 to 0.
    struct Case {
        const char* costs;
        std::vector<std::string> found;
    } cases[] = {
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 3, "xpCost": 100}, {"fromLevel": 6, "xpCost": 250}])",
         {}},
        {"[]",
         {"scene.json: /objects/0/stats/xpCosts: the experience cost list is empty, so no level "
          "can be reached"}},
        {R"([{"fromLevel": 2, "xpCost": 100}])",
         {"scene.json: /objects/0/stats/xpCosts/0/fromLevel: the experience cost list starts at "
          "level 2, not at level 0"}},
        {R"([{"fromLevel": 0, "xpCost": 300}, {"fromLevel": 4, "xpCost": 200}])",
         {"scene.json: /objects/0/stats/xpCosts/1/xpCost: the experience cost falls from 300 to "
          "200; higher levels "
          "must not cost less"}},
        {R"([{"fromLevel": 0, "xpCost": 100}, {"fromLevel": 5, "xpCost": 200}, {"fromLevel": 5, "xpCost": 0}])",
         {"scene.json: /objects/0/stats/xpCosts/2/xpCost: a level costs 0 experience; every cost "
          "must be above 0",
          "scene.json: /objects/0/stats/xpCosts/2/fromLevel: the row starts at level 5, not above "
          "the previous row's "
          "5; the rows must be in rising order of level",
          "scene.json: /objects/0/stats/xpCosts/2/xpCost: the experience cost falls from 200 to 0; "
          "higher levels must "
          "not cost less"}},
    };
    for (const auto& c : cases) {
        // A new world for each case, so "/Level" names the object of this case and not one left
        // from an earlier list.
        GameWorld g;
        g.build(
            std::string(
                R"({"name": "Level", "components": [{"type": "DovelLevelUp", "stats": {"xpCosts": )") +
            c.costs + "}}]}");
        EXPECT_EQ(findings(g, {"/Level"}), c.found) << c.costs;
    }
}

TEST(ProgressionCheck, AScoreTableOutsideEveryGroupIsFound) {
    GameWorld g;
    g.build(R"({"name": "Best", "components": [{"type": "HighScoreNameLinker"}]})");
    g.build(
        R"({"name": "Last", "components": [{"type": "HighScoreNameLinker", "highScoreSort": "lastOnTop"}]})");
    // Both tables are found while no group exists; the sort order set on the second makes no
    // difference.
    EXPECT_EQ(findings(g, {"/Best", "/Last"}).size(), 2u) << "no group in the scene";
    g.build(R"({"name": "Tables", "components": [{"type": "HighScoreNameLinkerGroup",
        "hsnl": ["/Best#HighScoreNameLinker"]}]})");
    // The group lists only /Best, so /Last is the one finding left. The group's own object is
    // handed to the check along with the tables.
    EXPECT_EQ(findings(g, {"/Best", "/Last", "/Tables"}),
              std::vector<std::string>{
                  "scene.json: /objects/0: /Last#HighScoreNameLinker: this high-score table is in "
                  "no HighScoreNameLinkerGroup's hsnl, so no game over ever adds an entry to it"});
}
