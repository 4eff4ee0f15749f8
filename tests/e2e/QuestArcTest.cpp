// The keeper's arc of the default game over two reigns, in the real game scene: late in a reign
// the lighthouse keeper asks for fuel; the promise makes his quest a task; sending a can
// finishes it; in the next reign, early on, he remembers the leader before, and the first card
// no longer comes. Cards are judged by their draw conditions and answered through their results.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "flow/GameStateManager.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "records/GameDictionary.hpp"
#include "records/Inventory.hpp"
#include "records/InventoryItem.hpp"
#include "records/QuestDefinition.hpp"
#include "records/Quests.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

EventScript* card(GameWorld& g, const std::string& name) {
    platform::GameObject* prototype = g.world->prototype(name);
    return prototype ? prototype->getComponent<EventScript>() : nullptr;
}

bool drawable(GameWorld& g, const std::string& name) {
    EventScript* es = card(g, name);
    return es && Condition::allMet(es->conditions);
}

} // namespace

TEST(QuestArc, TheKeeperRemembersInTheNextReignThePromiseAnEarlierLeaderKept) {
    GameWorld g(HOLDOUT_DEFAULT_CONTENT);
    ASSERT_TRUE(g.world->loadScene("Game"));
    g.frames(4);
    Quests* quests = Quests::instance();
    ASSERT_TRUE(quests);
    ASSERT_EQ(quests->questBook.quests.size(), 13u);
    valueManager::instance()->setValue(valueDefinitions::values::daysCurrentPlayer, 20);
    EXPECT_TRUE(drawable(g, "card_keeper"));
    EXPECT_FALSE(drawable(g, "card_keeper_remembers"));

    // The promise: the keeper's quest becomes a candidate and is drawn with room in the book.
    EventScript::ComputeResultTypeDependant(card(g, "card_keeper")->Results.resultLeft, false);
    EXPECT_EQ(GameDictionary::GetValue("keeper"), "promised");
    quests->maxNrOfActiveQuests = 12;
    quests->FillActiveQuests();
    ASSERT_EQ(quests->GetQuestStateByKey("keeper_light")->activeState,
              Quests::E_QuestActiveState::active);
    EXPECT_FALSE(drawable(g, "card_keeper_fuel")) << "no fuel yet";
    Inventory::instance()->AddItemAmount(
        platform::AssetCatalog<InventoryItem>::of(*g.world).find("fuel"), 1);
    ASSERT_TRUE(drawable(g, "card_keeper_fuel"));
    EventScript::ComputeResultTypeDependant(card(g, "card_keeper_fuel")->Results.resultLeft, false);
    EXPECT_EQ(quests->GetQuestStateByKey("keeper_light")->activeState,
              Quests::E_QuestActiveState::finished);
    EXPECT_EQ(GameDictionary::GetValue("keeper"), "kept") << "the quest's reward keeps the promise";
    EXPECT_FALSE(drawable(g, "card_keeper_remembers")) << "not in the same reign";

    // The leader falls; the next reign begins with the book and the dictionary as they were.
    GameStateManager::instance()->executeGameover();
    g.frames(6);
    ASSERT_TRUE(Quests::instance());
    EXPECT_EQ(Quests::instance()->GetQuestStateByKey("keeper_light")->activeState,
              Quests::E_QuestActiveState::finished);
    EXPECT_EQ(valueManager::instance()
                  ->getFirstFittingValue(valueDefinitions::values::daysCurrentPlayer)
                  ->value,
              0);
    EXPECT_TRUE(drawable(g, "card_keeper_remembers"));
    EXPECT_FALSE(drawable(g, "card_keeper")) << "he does not come asking a second time";
    EXPECT_FALSE(drawable(g, "card_keeper_grudge"));
}
