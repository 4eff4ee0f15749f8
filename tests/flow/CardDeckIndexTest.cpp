// The deck index reads each card's draw rules from its template's files without building the
// template: for every way a chain of templates can give a card its EventScript, the index must
// hold what the built template holds. A large deck is read a slice per frame after the start,
// and completely by the first draw that needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "../platform/prefs/TempFolder.hpp"
#include "../support/GameWorld.hpp"
#include "flow/CardDeckIndex.hpp"
#include "flow/CardStack.hpp"

using namespace holdout;
using holdout::test::GameWorld;
namespace fs = std::filesystem;

namespace {

// A content folder of the given templates, and a World with a deck holding `deck` (JSON list
// of groups) built in it.
struct DeckFolder {
    TempFolder folder;
    std::unique_ptr<GameWorld> game;
    CardStack* stack = nullptr;

    DeckFolder(const std::map<std::string, std::string>& templates, const std::string& groups) {
        fs::create_directories(folder.file("templates"));
        std::ofstream(folder.file("project.json")) << R"({"gameId": "index-test"})";
        for (const auto& [name, text] : templates)
            std::ofstream(folder.file("templates/" + name + ".json")) << text;
        game = std::make_unique<GameWorld>(folder.path());
        game->build(R"({"name": "Table"})");
        game->build(
            R"({"name": "Deck", "components": [{"type": "CardStack", "CardParent": "/Table", "allCards": )" +
            groups + "}]}");
        stack = CardStack::instance();
    }
    const CardDeckIndex::Card& card(const std::string& name) {
        auto index = CardDeckIndex::of(*stack);
        index->read(*game->world);
        const CardDeckIndex::Position* at = index->find(platform::TemplateRef(name));
        EXPECT_NE(at, nullptr) << name;
        return *index->cardAt(*at);
    }
};

std::string group(const std::string& cards) {
    return R"([{"groupName": "g", "groupCards": [)" + cards + "]}]";
}

// The index's view of a card against the built template's EventScript.
void expectSameAsBuilt(DeckFolder& d, const std::string& name) {
    SCOPED_TRACE(name);
    const CardDeckIndex::Card& card = d.card(name);
    const platform::GameObject* built = d.game->world->prototype(name);
    const EventScript* es = built ? built->getComponent<EventScript>() : nullptr;
    ASSERT_EQ(card.script, es != nullptr);
    if (!es) return;
    EXPECT_EQ(card.highPriority, es->isHighPriorityCard);
    EXPECT_EQ(card.drawable, es->isDrawable);
    EXPECT_EQ(card.maxDraws, es->maxDraws);
    EXPECT_EQ(card.redrawBlockCnt, es->redrawBlockCnt);
    EXPECT_EQ(card.weight, es->cardPropability);
    auto index = CardDeckIndex::of(*d.stack);
    std::vector<std::string> indexed, written;
    auto describe = [](const char* kind, float min, float max, int value) {
        return std::string(kind) + " " + std::to_string(value) + " " + std::to_string(min) + ".." +
               std::to_string(max);
    };
    if (card.inlined) {
        for (std::uint32_t k = 0; k < card.ranges; ++k)
            indexed.push_back(describe("range", card.range[k].min, card.range[k].max,
                                       static_cast<int>(index->slots[card.range[k].slot])));
    } else {
        for (std::uint32_t c = card.conditionsBegin; c < card.conditionsEnd; ++c) {
            const CardDeckIndex::Condition& k = index->conditions[c];
            if (k.full < 0)
                indexed.push_back(describe("range", k.range.min, k.range.max,
                                           static_cast<int>(index->slots[k.range.slot])));
            else
                indexed.push_back(describe("other", index->fullConditions[k.full].valueMin,
                                           index->fullConditions[k.full].valueMax,
                                           static_cast<int>(index->fullConditions[k.full].value)));
        }
    }
    for (const EventScript::condition& c : es->conditions)
        written.push_back(
            describe(c.type == EventScript::E_ConditionType::standard ? "range" : "other",
                     c.valueMin, c.valueMax, static_cast<int>(c.value)));
    EXPECT_EQ(indexed, written);
}

} // namespace

TEST(CardDeckIndex, DrawRulesAreWhatTheBuiltTemplateHoldsForEveryChain) {
    const std::string range =
        R"({"type": "standard", "value": "soldiers", "valueMin": 10, "valueMax": 90})";
    std::map<std::string, std::string> templates = {
        {"Base", R"({"name": "Base", "components": [{"type": "RectTransform"},
            {"type": "EventScript", "maxDraws": 3, "redrawBlockCnt": 2, "cardPropability": 4,
             "conditions": [)" +
                     range + R"(]}]})"},
        {"plain",
         R"({"name": "plain", "components": [{"type": "EventScript", "isHighPriorityCard": true,
            "isDrawable": false, "cardPropability": 0.5, "maxDraws": 7, "redrawBlockCnt": 1}]})"},
        // inherits everything, overrides some, replaces the list of conditions
        {"inherits", R"({"extends": "Base", "name": "inherits"})"},
        {"overrides", R"({"extends": "Base", "name": "overrides", "components": [
            {"type": "EventScript", "cardPropability": 2, "conditions": []}]})"},
        {"middle",
         R"({"extends": "Base", "name": "middle", "components": [{"type": "EventScript", "maxDraws": 9}]})"},
        {"deep",
         R"({"extends": "middle", "name": "deep", "components": [{"type": "EventScript", "isDrawable": false}]})"},
        // the base has no EventScript; the card's own list adds it after the base's components
        {"NoScriptBase", R"({"name": "NoScriptBase", "components": [{"type": "Image"}]})"},
        {"addsScript", R"({"extends": "NoScriptBase", "name": "addsScript", "components": [
            {"type": "EventScript", "maxDraws": 5}]})"},
        // something else in the place of the list replaces it: no EventScript
        {"replaced", R"({"extends": "Base", "name": "replaced", "components": {}})"},
        {"restored",
         R"({"extends": "replaced", "name": "restored", "components": [{"type": "EventScript"}]})"},
        // values that cannot be read leave the field at its default, as the build does
        {"badValues", R"({"extends": "Base", "name": "badValues", "components": [
            {"type": "EventScript", "maxDraws": "many", "cardPropability": true, "conditions": 3}]})"},
        // more ranges than are kept inline, and other kinds of condition
        {"manyConditions",
         R"({"name": "manyConditions", "components": [{"type": "EventScript", "conditions": [)" +
             range + "," + range + "," + range + "," + range + R"(]}]})"},
        {"otherKinds",
         R"({"name": "otherKinds", "components": [{"type": "EventScript", "conditions": [)" +
             range +
             R"(, {"type": "compareValues", "value": "soldiers", "rValue": "followers"}]}]})"},
        // the card's second EventScript is not the one the deck reads
        {"twoScripts", R"({"extends": "Base", "name": "twoScripts", "components": [
            {"type": "EventScript", "maxDraws": 11}, {"type": "EventScript", "maxDraws": 12}]})"},
        {"noScript", R"({"name": "noScript", "components": [{"type": "Image"}]})"},
    };
    std::string cards;
    for (const auto& [name, text] : templates)
        if (name != "Base" && name != "NoScriptBase")
            cards += (cards.empty() ? "\"" : ", \"") + name + "\"";
    DeckFolder d(templates, group(cards));
    for (const auto& [name, text] : templates)
        if (name != "Base" && name != "NoScriptBase") expectSameAsBuilt(d, name);
    EXPECT_FALSE(d.card("manyConditions").inlined);
    EXPECT_FALSE(d.card("otherKinds").inlined);
    EXPECT_TRUE(d.card("inherits").inlined);
}

TEST(CardDeckIndex, UnreadableTemplateIsLeftOutWithItsErrorAndTwiceListedCardsAgree) {
    DeckFolder d(
        {{"good", R"({"name": "good", "components": [{"type": "EventScript", "maxDraws": 4}]})"},
         {"broken", R"({"name": "broken", "components": [)"}},
        R"([{"groupName": "a", "groupCards": ["good", "broken"]}, {"groupName": "b", "groupCards": ["good"]}])");
    EXPECT_FALSE(d.card("broken").script);
    const auto& entries = d.game->log().entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const platform::LogEntry& e) {
                                return e.level == platform::LogLevel::error &&
                                       e.text.starts_with("Template 'broken' could not be read: ");
                            }),
              1);
    auto index = CardDeckIndex::of(*d.stack);
    EXPECT_TRUE(index->cards[1][0].script);
    EXPECT_EQ(index->cards[1][0].maxDraws, 4);
    EXPECT_EQ(index->cards[1][0].ref, platform::TemplateRef("good"));
}

TEST(CardDeckIndex, LargeDeckIsReadASliceAFrameAndWhollyByTheFirstDraw) {
    std::map<std::string, std::string> templates;
    std::string cards;
    const std::size_t count = CardDeckIndex::cardsPerFrame * 2 + 10;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = "c" + std::to_string(i);
        templates[name] = R"({"name": ")" + name + R"(", "components": [{"type": "EventScript"}]})";
        cards += (i ? ", \"" : "\"") + name + "\"";
    }
    {
        DeckFolder d(templates, group(cards));
        d.game->frames(1); // the stack starts; nothing is read before its first card is shown
        auto index = CardDeckIndex::of(*d.stack);
        EXPECT_FALSE(index->cards[0][0].script);
        d.game->frames(2);
        EXPECT_FALSE(index->complete());
        EXPECT_TRUE(index->cards[0][CardDeckIndex::cardsPerFrame * 2 - 1].script);
        EXPECT_FALSE(index->cards[0][CardDeckIndex::cardsPerFrame * 2].script);
        d.game->frames(1);
        EXPECT_TRUE(index->complete());
    }
    DeckFolder early(templates, group(cards));
    early.game->frames(1);
    early.stack->sortForPossibleCards();
    EXPECT_EQ(early.stack->availableCards.size(), count) << "the first draw reads every card left";
}
