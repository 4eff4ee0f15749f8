// The quest book: its catalog and new record, random activation up to the maximum with the
// repeat rules, finishing by fulfilment conditions (latest first), by card answers and all at
// once, with events, rewards, popups, notifications and saves; aborts, resets and deletion; the
// saved record across a restart (a quest that is gone, a record that cannot be read); quest
// changes from results; and the transcript. The fixture content holds the quests coast, fever
// (repeatable), radio (finished by cards only), scouts and well (drawable at low health only).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/GameWorld.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "records/Inventory.hpp"
#include "records/QuestDefinition.hpp"
#include "records/Quest_UIItem.hpp"
#include "records/Quests.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;
using Journal = std::vector<std::string>;
using QState = Quests::E_QuestActiveState;

namespace {

const std::string fixtures = HOLDOUT_TEST_FIXTURES "/quests";
const std::vector<std::string> allQuests{"coast", "fever", "radio", "scouts", "well"};

// Every finished and aborted event of every quest recorded as "<key>:<event>".
std::string allEvents() {
    std::string events;
    for (const std::string& key : allQuests)
        for (const char* e : {"finished", "aborted"})
            events += std::string(events.empty() ? "" : ", ") + R"({"eventType": ")" + e +
                      R"(", "quest": ")" + key +
                      R"(", "OnEvent": [{"call": "/Quests#Probe.record", "arg": ")" + key + ":" +
                      e + R"("}]})";
    return R"("QuestEvents": [)" + events + "]";
}

// A saved book: the given states in this order.
std::string savedBook(const std::vector<std::pair<std::string, int>>& states) {
    std::string list;
    for (const auto& [key, state] : states)
        list += std::string(list.empty() ? "" : ",") + R"({"questKey":")" + key +
                R"(","quest":null,"activeState":)" + std::to_string(state) +
                R"(,"loadedFromCatalog":true})";
    return R"({"nrOfQuests":0,"nrOfActiveQuests":0,"nrOfFinishedQuests":0,"quests":[)" + list +
           R"(],"activeQuests":[]})";
}

// Values (name, health 50, resources 50), an inventory, a popup parent and the quest book with
// `fields` (no braces); `saved` is the book stored before the scene is built.
class QuestScene {
public:
    explicit QuestScene(const std::string& fields = allEvents(), const std::string& saved = "",
                        std::unique_ptr<platform::PreferenceStore> store = nullptr)
        : g(fixtures, std::move(store)) {
        if (!saved.empty()) SecurePlayerPrefs::SetString("Quests", saved);
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "name", "components": [{"type": "ValueScript", "valueType": "name"}]},
            {"name": "health", "components": [{"type": "ValueScript", "valueType": "health",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]},
            {"name": "resources", "components": [{"type": "ValueScript", "valueType": "resources",
              "limits": {"min": 0, "max": 100, "randomMin": 50, "randomMax": 50}}]}]})");
        g.build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})");
        g.build(R"({"name": "Popups", "components": [{"type": "RectTransform"}]})");
        g.build(
            R"({"name": "Quests", "components": [{"type": "Probe", "label": "q"},
            {"type": "Quests", )" +
            fields +
            R"(, "OnQuestbookChange": [{"call": "/Quests#Probe.record", "arg": "changed"}]}]})");
        quests = Quests::instance();
    }

    // Runs the frames of start-up (the refill comes a frame after the first) and forgets what
    // they recorded.
    void started() {
        g.frames(2);
        Probe::journal().clear();
        g.log().clear();
    }
    QuestDefinition* quest(const std::string& key) {
        return platform::AssetCatalog<QuestDefinition>::of(*g.world).find(key);
    }
    QState state(const std::string& key) { return quests->GetQuestStateByKey(key)->activeState; }
    std::vector<std::string> active() {
        std::vector<std::string> keys;
        for (const auto& s : quests->questBook.activeQuests)
            keys.push_back(s->questKey);
        return keys;
    }
    Journal events() {
        Journal out;
        for (const std::string& line : Probe::journal())
            if (line.rfind("q:", 0) == 0) out.push_back(line.substr(2));
        return out;
    }
    void set(valueDefinitions::values v, float value) {
        valueManager::instance()->setValue(v, value);
    }
    float value(valueDefinitions::values v) {
        return valueManager::instance()->getFirstFittingValue(v)->value;
    }
    std::string saved() { return SecurePlayerPrefs::GetString("Quests"); }
    // The saved record read back: key -> state.
    std::map<std::string, int> savedStates() {
        std::map<std::string, int> out;
        auto json = platform::parseJson(saved());
        if (!json) return out;
        for (const auto& s : (*json)["quests"])
            out[s["questKey"].get<std::string>()] = s["activeState"].get<int>();
        return out;
    }

    GameWorld g;
    Quests* quests = nullptr;
};

const std::string noRefill = allEvents() + R"(, "maxNrOfActiveQuests": 3)";
const std::string autoRefill =
    allEvents() + R"(, "maxNrOfActiveQuests": 3, "autoRefillActiveQuests": true)";
const std::string popup =
    R"(, "questFullfillmentPopup": {"popupTemplate": "quest_popup", "popupParent": "/Popups"})";

} // namespace

// --- the catalog and the new book -----------------------------------------------------------

TEST(QuestCatalog, EveryQuestAssetEntersTheNewBookIdleAndTheBookIsSaved) {
    QuestScene s(noRefill);
    std::vector<std::string> keys;
    for (const auto& q : s.quests->catalog)
        keys.push_back(q->key());
    EXPECT_EQ(keys, allQuests);
    const QuestDefinition* fever = s.quest("fever");
    ASSERT_TRUE(fever);
    EXPECT_EQ(fever->questRepeatType, QuestDefinition::E_QuestRepeatType::repeatable);
    EXPECT_EQ(fever->rewardText, "") << "absent fields keep their defaults";
    EXPECT_EQ(s.quest("radio")->activatabilityConditions.conditions.size(), 1u);
    ASSERT_EQ(s.quests->questBook.quests.size(), 5u);
    for (const auto& state : s.quests->questBook.quests) {
        EXPECT_EQ(state->activeState, QState::none);
        EXPECT_TRUE(state->loadedFromCatalog);
        EXPECT_EQ(state->quest.get(), s.quest(state->questKey));
    }
    EXPECT_EQ(s.savedStates().size(), 5u) << "a book that grew is saved at once";
    EXPECT_EQ(s.quests->GetQuestFromCatalogByKey("lighthouse"), nullptr);
    const std::vector<std::string> terms = s.quests->getTranslatableTerms();
    ASSERT_EQ(terms.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(terms.begin(), terms.begin() + 3),
              (std::vector<std::string>{"quest_coast", "quest_coast_text", "quest_coast_reward"}));
    s.started();
    EXPECT_TRUE(s.active().empty()) << "no automatic refill configured";
    EXPECT_EQ(s.quests->questBook.nrOfQuests, 5) << "counters follow the first notification";
}

// --- activation -----------------------------------------------------------------------------

TEST(QuestActivation, StartUpFillsTheMaximumWithDistinctCandidatesAFrameLater) {
    QuestScene s(autoRefill);
    s.g.frames(1);
    EXPECT_TRUE(s.active().empty()) << "the refill waits a frame for the values";
    Probe::journal().clear();
    s.g.frames(1);
    const std::vector<std::string> active = s.active();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(std::set<std::string>(active.begin(), active.end()).size(), 3u);
    EXPECT_EQ(std::count(active.begin(), active.end(), "well"), 0) << "its conditions do not hold";
    EXPECT_EQ(s.events(), (Journal{"changed", "changed", "changed"}))
        << "each activation notifies; the first notice to the views fires no designer events";
    for (const std::string& key : active)
        EXPECT_EQ(s.savedStates()[key], 1);
    EXPECT_EQ(s.quests->questBook.nrOfActiveQuests, 3);
}

TEST(QuestActivation, FillStopsWhenTheCandidatesRunOutAndTheCountSaysHowManyAreLeft) {
    QuestScene s(allEvents() + R"(, "maxNrOfActiveQuests": 10)");
    s.started();
    EXPECT_EQ(s.quests->SetRandomQuestActiveGetCandidateCount(), 3) << "4 candidates, 1 taken";
    s.quests->FillActiveQuests();
    EXPECT_EQ(s.active().size(), 4u) << "below the maximum, out of candidates";
    EXPECT_EQ(s.quests->SetRandomQuestActiveGetCandidateCount(), 0);
    s.set(valueDefinitions::values::health, 5); // well becomes drawable, radio no longer
    EXPECT_EQ(s.quests->SetRandomQuestActiveGetCandidateCount(), 0) << "the last one was taken";
    EXPECT_EQ(s.state("well"), QState::active);
}

TEST(QuestActivation, AFinishedQuestIsDrawnAgainOnlyWhenRepeatable) {
    // Everything finished but well, which cannot be drawn at 50 health.
    QuestScene s(allEvents() + R"(, "maxNrOfActiveQuests": 5)",
                 savedBook({{"coast", 2}, {"fever", 2}, {"radio", 2}, {"scouts", 2}, {"well", 0}}));
    s.started();
    s.quests->FillActiveQuests();
    EXPECT_EQ(s.active(), (std::vector<std::string>{"fever"}));
    s.quests->ResetQuestbook();
    s.quests->FillActiveQuests();
    EXPECT_EQ(s.active().size(), 4u) << "after a reset every quest is idle again";
}

// --- finishing ------------------------------------------------------------------------------

TEST(QuestFinish, ConditionsFinishEveryQuestThatHoldsLatestFirstThenOneRefill) {
    QuestScene s(autoRefill + popup,
                 savedBook({{"scouts", 1}, {"fever", 1}, {"radio", 0}, {"coast", 2}, {"well", 0}}));
    s.started();
    ASSERT_EQ(s.active(), (std::vector<std::string>{"scouts", "fever", "radio"}))
        << "radio, the only candidate, was drawn at start-up";
    s.set(valueDefinitions::values::health, 85); // scouts and fever hold, radio has none
    s.quests->checkIfActiveQuestIsFullfilledByCondition();
    EXPECT_EQ(s.events(),
              (Journal{"fever:finished", "changed", "scouts:finished", "changed", "changed"}))
        << "the one refill after the walk draws the repeatable fever again";
    EXPECT_EQ(s.active(), (std::vector<std::string>{"radio", "fever"}));
    EXPECT_EQ(s.value(valueDefinitions::values::resources), 55) << "-5 for fever, +10 for scouts";
    EXPECT_EQ(s.savedStates()["scouts"], 2);
    EXPECT_EQ(s.savedStates()["fever"], 1);
    // Each finish pops up its panel, the later-activated quest's first.
    platform::GameObject* popups = s.g.world->find("/Popups");
    ASSERT_EQ(popups->children().size(), 2u);
    EXPECT_EQ(popups->children()[0]->find("Title")->getComponent<platform::Text>()->text,
              "quest_fever");
    EXPECT_EQ(popups->children()[1]->find("Title")->getComponent<platform::Text>()->text,
              "quest_scouts");
    EXPECT_TRUE(popups->children()[1]->find("Done")->getComponent<platform::Toggle>()->isOn());
    // Radio has no fulfilment conditions: only a card answer finishes it.
    s.set(valueDefinitions::values::health, 100);
    s.set(valueDefinitions::values::resources, 0);
    s.quests->checkIfActiveQuestIsFullfilledByCondition();
    EXPECT_EQ(s.state("radio"), QState::active);
}

TEST(QuestFinish, ACardAnswerFinishesAnActiveQuestWithItsRewardAndRefills) {
    QuestScene s(autoRefill + popup,
                 savedBook({{"radio", 1}, {"scouts", 0}, {"fever", 2}, {"coast", 2}, {"well", 0}}));
    s.started();
    ASSERT_EQ(s.active().size(), 3u) << "radio, then scouts and the repeatable fever";
    s.quests->computeQuestChange({Quests::E_QuestChangeAction::fullfill_if_active,
                                  platform::AssetRef<QuestDefinition>(s.quest("radio"))});
    EXPECT_EQ(s.state("radio"), QState::finished);
    EXPECT_EQ(Inventory::instance()->GetItemCount("radio_part"), 1);
    EXPECT_EQ(s.events(), (Journal{"radio:finished", "changed"})) << "no candidate to refill";
    EXPECT_EQ(s.g.world->find("/Popups")->children().size(), 1u);
    s.set(valueDefinitions::values::health, 5); // well becomes a candidate
    Probe::journal().clear();
    s.quests->fullfill_quest_if_active(nullptr);
    EXPECT_EQ(s.state("well"), QState::none) << "no quest: not even the refill";
    s.quests->fullfill_quest_if_active(s.quest("radio"));
    EXPECT_EQ(s.state("radio"), QState::finished);
    EXPECT_EQ(s.state("well"), QState::active) << "a quest that is not active still refills";
    EXPECT_EQ(s.events(), (Journal{"changed"}));
}

TEST(QuestFinish, FullfillActiveQuestsFinishesAllLatestFirst) {
    QuestScene s(noRefill, savedBook({{"coast", 1}, {"radio", 1}, {"scouts", 0}}));
    s.started();
    s.quests->FullfillActiveQuests();
    EXPECT_EQ(s.events(), (Journal{"radio:finished", "coast:finished", "changed"}));
    EXPECT_EQ(s.quests->GetNrOfFinishedQuests(), 2);
    EXPECT_EQ(s.value(valueDefinitions::values::health), 51) << "coast's reward";
    EXPECT_TRUE(s.active().empty());
}

// --- aborting, resetting, deleting ----------------------------------------------------------

TEST(QuestAbort, AbortFiresAbortedEventsAndAnAutomaticRefillMayDrawTheSameQuestsAgain) {
    QuestScene s(autoRefill, savedBook({{"coast", 1}, {"radio", 1}, {"scouts", 1}, {"fever", 2}}));
    s.started();
    s.quests->AbortActiveQuests();
    Journal events = s.events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(Journal(events.begin(), events.begin() + 3),
              (Journal{"scouts:aborted", "radio:aborted", "coast:aborted"}));
    EXPECT_EQ(s.active().size(), 3u) << "the aborted quests are idle candidates again";
    EXPECT_EQ(events.back(), "changed");
}

TEST(QuestAbort, ResetMakesEveryQuestIdleWithoutQuestEventsAndDeleteEmptiesTheBook) {
    QuestScene s(noRefill, savedBook({{"coast", 1}, {"radio", 2}, {"scouts", 0}}));
    s.started();
    s.quests->ResetQuestbook();
    EXPECT_EQ(s.events(), (Journal{"changed"}));
    for (const auto& state : s.quests->questBook.quests)
        EXPECT_EQ(state->activeState, QState::none);
    EXPECT_TRUE(s.active().empty());
    EXPECT_EQ(s.quests->questBook.nrOfFinishedQuests, 0);
    s.quests->DeleteQuestbook();
    EXPECT_TRUE(s.quests->questBook.quests.empty());
    EXPECT_TRUE(s.savedStates().empty());
}

// --- the saved record -----------------------------------------------------------------------

TEST(QuestRecord, RestartKeepsStatesAndActivationsAndAGoneQuestStaysUnlinked) {
    std::string record;
    {
        QuestScene s(noRefill, savedBook({{"lighthouse", 1}, {"radio", 2}, {"coast", 1}}));
        s.started();
        EXPECT_EQ(s.active(), (std::vector<std::string>{"coast"}))
            << "a quest the game no longer ships is never active";
        const Quests::State gone = s.quests->GetQuestStateByKey("lighthouse");
        ASSERT_TRUE(gone);
        EXPECT_FALSE(gone->loadedFromCatalog);
        EXPECT_EQ(s.quests->GetNrOfAvailableQuests(), 5);
        EXPECT_EQ(s.quests->questBook.quests.size(), 6u) << "the new quests were appended";
        s.quests->SetRandomQuestActive();
        record = s.saved();
    }
    auto parsed = platform::parseJson(record);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["quests"][0]["questKey"], "lighthouse");
    EXPECT_EQ((*parsed)["quests"][0]["loadedFromCatalog"], false);
    EXPECT_EQ((*parsed)["activeQuests"].size(), 2u);
    // The record read back in a new World.
    QuestScene again(noRefill, record);
    again.started();
    EXPECT_EQ(again.active().size(), 2u);
    EXPECT_EQ(again.state("radio"), QState::finished);
    EXPECT_EQ(again.quests->GetQuestStateByKey("lighthouse")->activeState, QState::active)
        << "kept as it was saved";
}

TEST(QuestRecord, ARecordThatCannotBeReadIsReportedAndTheBookStartsAfresh) {
    QuestScene s(noRefill, "{\"quests\": [{\"questKey\": 7}");
    EXPECT_EQ(s.g.log().count(platform::LogLevel::warning), 1u);
    EXPECT_EQ(s.quests->questBook.quests.size(), 5u);
    s.started();
    EXPECT_EQ(s.savedStates().size(), 5u);
}

// --- changes from results, the popup, the transcript ----------------------------------------

TEST(QuestChanges, AResultsQuestChangeFinishesTheQuestAndAMissingBookIsPassedOver) {
    QuestScene s(noRefill, savedBook({{"scouts", 1}}));
    s.started();
    ConditionsAndEffects::C_Changes changes;
    platform::LoadContext ctx("templates/card.json", s.g.world.get());
    platform::fieldsOf<ConditionsAndEffects::C_Changes>().readObject(
        changes, *platform::parseJson(R"({"result": {"modifiers": {"extras": [
            {"targetType": "quest", "questChange": {"quest": "scouts"}}]}}})"),
        ctx);
    ASSERT_EQ(ctx.errorCount(), 0);
    changes.ExecuteEffect();
    EXPECT_EQ(s.state("scouts"), QState::finished);
    EXPECT_EQ(s.value(valueDefinitions::values::resources), 60);
    // A quest that does not exist is a located content error where it is written.
    platform::LoadContext bad("templates/card.json", s.g.world.get());
    platform::fieldsOf<Quests::C_QuestChange>().readObject(
        *std::make_unique<Quests::C_QuestChange>(), *platform::parseJson(R"({"quest": "moon"})"),
        bad);
    EXPECT_EQ(bad.errorCount(), 1);
    s.quests->gameObject()->destroy();
    s.g.frames(1);
    s.g.log().clear();
    changes.ExecuteEffect();
    EXPECT_EQ(s.g.log().entries().size(), 0u);
}

TEST(QuestPopup, APopupWithoutAQuestDisplayIsReported) {
    QuestScene s(
        noRefill +
            R"(, "questFullfillmentPopup": {"popupTemplate": "plain", "popupParent": "/Popups"})",
        savedBook({{"radio", 1}}));
    s.started();
    s.quests->fullfill_quest_if_active(s.quest("radio"));
    const auto& log = s.g.log().entries();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto& e) {
                                return e.text ==
                                       "The popup for the fullfillment of quest 'radio' couldn't "
                                       "be displayed because the script 'Quest_UIItem' is not "
                                       "attached in the popup prefab.";
                            }),
              1);
}

TEST(QuestTranscript, StateChangesPopupsAndDeletionAreTraced) {
    QuestScene s(noRefill + popup, savedBook({{"radio", 1}, {"coast", 0}}));
    s.started();
    Journal trace;
    s.g.world->subscribeTrace([&](const platform::Json& e) {
        std::string type = e["type"];
        if (type == "quest")
            trace.push_back(e["quest"].get<std::string>() + " " + e["old"].get<std::string>() +
                            ">" + e["new"].get<std::string>());
        else if (type == "questPopup")
            trace.push_back("popup " + e["quest"].get<std::string>());
        else if (type == "questBookDeleted")
            trace.push_back("deleted");
    });
    s.quests->fullfill_quest_if_active(s.quest("radio"));
    s.quests->ResetQuestbook();
    s.quests->DeleteQuestbook();
    EXPECT_EQ(trace,
              (Journal{"radio active>finished", "popup radio", "radio finished>none", "deleted"}));
}
