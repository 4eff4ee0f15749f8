// The draw's explanation: its candidates are the cards the draw picks from, draw after draw as
// counts and blocks change, and each card left out says why (not drawable, no EventScript, its
// group's conditions, its own conditions with the value they read, its draw limit, a block).
#include <gtest/gtest.h>

#include <set>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "flow/DrawExplanation.hpp"

using namespace holdout;
using holdout::platform::Json;
using holdout::test::GameWorld;

namespace {

struct ExplainedDeck {
    GameWorld game{HOLDOUT_TEST_FIXTURES "/deck", nullptr, 11};
    CardStack* stack = nullptr;

    ExplainedDeck() {
        game.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
              "limits": {"randomMin": 30, "randomMax": 30}}]}]})");
        game.build(R"({"name": "Table"})");
        game.build(R"({"name": "Deck", "components": [{"type": "CardStack", "CardParent": "/Table",
            "fallBackCard": "fallback", "allCards": [
              {"groupName": "main", "groupCards": ["c1", "heavy", "hidden", "noScript",
                                                   "needsSoldiers", "twice", "blocker", "hpOnce"]},
              {"groupName": "few", "subStackCondition": [
                 {"type": "standard", "value": "soldiers", "valueMin": 0, "valueMax": 10}],
               "groupCards": ["c2"]}]}]})");
        stack = CardStack::instance();
        game.frames(1);
    }
    std::set<std::string> explained(const Json& e) const {
        std::set<std::string> out;
        for (const Json& c : e["cards"])
            if (c["candidate"].get<bool>()) out.insert(c["card"].get<std::string>());
        return out;
    }
    // The cards the draw itself would pick from now.
    std::set<std::string> drawSet() {
        stack->sortForPossibleCards();
        std::set<std::string> out;
        for (const auto& r : stack->availableCards)
            out.insert(r.name());
        for (const auto& r : stack->highPriorityCards)
            out.insert(r.name());
        return out;
    }
    const Json& card(const Json& e, const std::string& name) const {
        for (const Json& c : e["cards"])
            if (c["card"] == name) return c;
        static const Json none;
        return none;
    }
};

TEST(DrawExplanation, CandidatesAreTheDrawsOwnDrawAfterDraw) {
    ExplainedDeck d;
    bool sawBlock = false, sawLimit = false;
    for (int i = 0; i < 24; ++i) {
        Json e = DrawExplanation::of(*d.stack);
        ASSERT_EQ(d.explained(e), d.drawSet()) << "before draw " << i << "\n"
                                               << DrawExplanation::text(e);
        EXPECT_EQ(e["candidates"].get<std::size_t>(), d.explained(e).size());
        for (const Json& c : e["cards"])
            for (const Json& r : c["reasons"]) {
                sawBlock |= r.get<std::string>().starts_with("blocked for");
                sawLimit |= r.get<std::string>().starts_with("drawn ");
            }
        d.stack->newCard();
        if (i % 8 == 0) d.game.frames(1);
    }
    // The fixture's counts did change what the draw may take.
    EXPECT_TRUE(sawBlock);
    EXPECT_TRUE(sawLimit);
}

TEST(DrawExplanation, EachCardLeftOutSaysWhyWithTheValuesItReads) {
    ExplainedDeck d;
    Json e = DrawExplanation::of(*d.stack);
    EXPECT_EQ(e["next"], "highPriority"); // hpOnce has not been drawn yet
    EXPECT_EQ(d.card(e, "hidden")["reasons"], Json::array({"not drawable"}));
    EXPECT_EQ(d.card(e, "noScript")["reasons"], Json::array({"no EventScript"}));
    EXPECT_EQ(d.card(e, "needsSoldiers")["reasons"], Json::array({"soldiers 30 not in [50, 100]"}));
    const Json& cond = d.card(e, "needsSoldiers")["conditions"][0];
    EXPECT_EQ(cond["value"], "soldiers");
    EXPECT_FLOAT_EQ(cond["current"].get<float>(), 30);
    EXPECT_FALSE(cond["met"].get<bool>());
    const Json& few = d.card(e, "c2");
    EXPECT_EQ(few["reasons"], Json::array({"group 'few' conditions not met"}));
    EXPECT_FALSE(few["groupConditions"][0]["met"].get<bool>());
    // Ordinary candidates carry their share of the weights: heavy 3 of 1 + 3 + 1 + 1.
    EXPECT_NEAR(d.card(e, "heavy")["chance"].get<double>(), 3.0 / 6.0, 1e-6);
    EXPECT_TRUE(d.card(e, "hpOnce")["candidate"].get<bool>());

    const std::string text = DrawExplanation::text(e);
    EXPECT_NE(text.find("main/needsSoldiers: not a candidate: soldiers 30 not in [50, 100]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("main/hpOnce: candidate, high priority"), std::string::npos) << text;
    EXPECT_NE(text.find("main/heavy: candidate, weight 3 (50%)"), std::string::npos) << text;
    // One line a card, after the summary.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 9);
}

} // namespace
