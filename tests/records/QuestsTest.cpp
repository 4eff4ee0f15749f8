// The quest book: its catalog and new record, random activation up to the maximum with the
// repeat rules, finishing by fulfilment conditions (latest first), by card answers and all at
// once, with events, rewards, popups, notifications and saves; aborts, resets and deletion.
// Popups without a display and the transcript; the saved record and quest changes from results
// are in QuestRecordTest.cpp.
#include <gtest/gtest.h>

#include "QuestScene.hpp"

// --- the catalog and the new book -----------------------------------------------------------

TEST(QuestCatalog, EveryQuestAssetEntersTheNewBookIdleAndTheBookIsSaved) {
    // No automatic refill here, so the quests keep the idle state of a new book and can be checked
    // one by one.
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
        // The entry must point at the very asset the catalog returns, not at an equal copy.
        EXPECT_EQ(state->quest.get(), s.quest(state->questKey));
    }
    // Checked before any frame has run, so the save belongs to building the book and not to the
    // first notification.
    EXPECT_EQ(s.savedStates().size(), 5u) << "a book that grew is saved at once";
    EXPECT_EQ(s.quests->GetQuestFromCatalogByKey("lighthouse"), nullptr);
    const std::vector<std::string> terms = s.quests->getTranslatableTerms();
    // Five quests with three terms each: title, text and reward. They follow the catalog order, so
    // coast's three come first.
    ASSERT_EQ(terms.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(terms.begin(), terms.begin() + 3),
              (std::vector<std::string>{"quest_coast", "quest_coast_text", "quest_coast_reward"}));
    s.started();
    EXPECT_TRUE(s.active().empty()) << "no automatic refill configured";
    EXPECT_EQ(s.quests->questBook.nrOfQuests, 5) << "counters follow the first notification";
}

// --- activation -----------------------------------------------------------------------------

TEST(QuestActivation, StartUpFillsTheMaximumWithDistinctCandidatesAFrameLater) {
    // Coast, fever, radio and scouts can be drawn at 50 health, one more than the maximum of 3.
    // Which three are taken is random, so the test checks their number, that they differ and that
    // well is not among them.
    QuestScene s(autoRefill);
    s.g.frames(1);
    EXPECT_TRUE(s.active().empty()) << "the refill waits a frame for the values";
    // Cleared between the two frames, so that the journal holds just what the refill records.
    Probe::journal().clear();
    s.g.frames(1);
    const std::vector<std::string> active = s.active();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(std::set<std::string>(active.begin(), active.end()).size(), 3u);
    EXPECT_EQ(std::count(active.begin(), active.end(), "well"), 0) << "its conditions do not hold";
    EXPECT_EQ(s.events(), (Journal{"changed", "changed", "changed"}))
        << "each activation notifies; the first notice to the views fires no designer events";
    // A quest missing from the record would read as 0 from the map and fail here as well.
    for (const std::string& key : active)
        EXPECT_EQ(s.savedStates()[key], 1);
    EXPECT_EQ(s.quests->questBook.nrOfActiveQuests, 3);
}

TEST(QuestActivation, FillStopsWhenTheCandidatesRunOutAndTheCountSaysHowManyAreLeft) {
    // A maximum of 10 is more than the five quests can fill, so what ends the filling is the lack
    // of candidates and not the limit.
    QuestScene s(allEvents() + R"(, "maxNrOfActiveQuests": 10)");
    s.started();
    // The count is taken after the draw: of coast, fever, radio and scouts one becomes active and
    // three remain. FillActiveQuests then takes those three.
    EXPECT_EQ(s.quests->SetRandomQuestActiveGetCandidateCount(), 3) << "4 candidates, 1 taken";
    s.quests->FillActiveQuests();
    EXPECT_EQ(s.active().size(), 4u) << "below the maximum, out of candidates";
    // A result of 0 has two meanings. Here nothing was left to draw, while further down the last
    // candidate was drawn by the same call. The caller has to look at the states to tell them
    // apart.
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
    // Coast, radio and scouts are finished for good, and well needs low health. Fever is the only
    // one left, so the random draw has a single possible outcome.
    EXPECT_EQ(s.active(), (std::vector<std::string>{"fever"}));
    s.quests->ResetQuestbook();
    s.quests->FillActiveQuests();
    // Fever was reset along with the others, so coast, fever, radio and scouts are drawn anew.
    // Well still has to wait at 50 health.
    EXPECT_EQ(s.active().size(), 4u) << "after a reset every quest is idle again";
}

// --- finishing ------------------------------------------------------------------------------

TEST(QuestFinish, ConditionsFinishEveryQuestThatHoldsLatestFirstThenOneRefill) {
    // Saved order becomes activation order: scouts, then fever. Coast is finished and not
    // repeatable, and well cannot be drawn at 50 health, which leaves radio to fill the third
    // place and makes the rest of the test free of chance.
    QuestScene s(autoRefill + popup,
                 savedBook({{"scouts", 1}, {"fever", 1}, {"radio", 0}, {"coast", 2}, {"well", 0}}));
    s.started();
    ASSERT_EQ(s.active(), (std::vector<std::string>{"scouts", "fever", "radio"}))
        << "radio, the only candidate, was drawn at start-up";
    s.set(valueDefinitions::values::health, 85); // scouts and fever hold, radio has none
    // The walk goes from the latest to the earliest: radio is passed over, then fever and scouts
    // finish, each with its own notification. The refill comes after the walk, so fever, drawn
    // again while its condition still holds, is not finished a second time in the same call.
    s.quests->checkIfActiveQuestIsFullfilledByCondition();
    EXPECT_EQ(s.events(),
              (Journal{"fever:finished", "changed", "scouts:finished", "changed", "changed"}))
        << "the one refill after the walk draws the repeatable fever again";
    // Fever left the list and was added again at its end, so it now stands after radio.
    EXPECT_EQ(s.active(), (std::vector<std::string>{"radio", "fever"}));
    // 50 - 5 + 10 = 55: both rewards are paid once.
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
    // Two quite different sets of values are tried, high health before and no resources now, to
    // show that a quest without conditions does not count as fulfilled.
    s.set(valueDefinitions::values::resources, 0);
    s.quests->checkIfActiveQuestIsFullfilledByCondition();
    EXPECT_EQ(s.state("radio"), QState::active);
}

TEST(QuestFinish, ACardAnswerFinishesAnActiveQuestWithItsRewardAndRefills) {
    // The three places are filled at start-up by radio, scouts and fever. Coast is finished for
    // good and well needs low health, so no candidate is left when radio finishes.
    QuestScene s(autoRefill + popup,
                 savedBook({{"radio", 1}, {"scouts", 0}, {"fever", 2}, {"coast", 2}, {"well", 0}}));
    s.started();
    ASSERT_EQ(s.active().size(), 3u) << "radio, then scouts and the repeatable fever";
    s.quests->computeQuestChange({Quests::E_QuestChangeAction::fullfill_if_active,
                                  platform::AssetRef<QuestDefinition>(s.quest("radio"))});
    EXPECT_EQ(s.state("radio"), QState::finished);
    EXPECT_EQ(Inventory::instance()->GetItemCount("radio_part"), 1);
    // One "changed" belongs to the finish. A successful refill would have added a second.
    EXPECT_EQ(s.events(), (Journal{"radio:finished", "changed"})) << "no candidate to refill";
    EXPECT_EQ(s.g.world->find("/Popups")->children().size(), 1u);
    s.set(valueDefinitions::values::health, 5); // well becomes a candidate
    Probe::journal().clear();
    // A null quest returns before the refill. Well is already a candidate at this point, so it
    // would have become active otherwise.
    s.quests->fullfill_quest_if_active(nullptr);
    EXPECT_EQ(s.state("well"), QState::none) << "no quest: not even the refill";
    // Radio is already finished, so it brings no second event or reward. The call still goes on to
    // the refill, which draws well and causes the single "changed".
    s.quests->fullfill_quest_if_active(s.quest("radio"));
    EXPECT_EQ(s.state("radio"), QState::finished);
    EXPECT_EQ(s.state("well"), QState::active) << "a quest that is not active still refills";
    EXPECT_EQ(s.events(), (Journal{"changed"}));
}

TEST(QuestFinish, FullfillActiveQuestsFinishesAllLatestFirst) {
    // The saved order makes radio the later activation, so it finishes first.
    QuestScene s(noRefill, savedBook({{"coast", 1}, {"radio", 1}, {"scouts", 0}}));
    s.started();
    s.quests->FullfillActiveQuests();
    // The whole batch ends in one notification, unlike the walk over the conditions, which
    // notifies after each quest.
    EXPECT_EQ(s.events(), (Journal{"radio:finished", "coast:finished", "changed"}));
    EXPECT_EQ(s.quests->GetNrOfFinishedQuests(), 2);
    // 50 + 1 = 51.
    EXPECT_EQ(s.value(valueDefinitions::values::health), 51) << "coast's reward";
    EXPECT_TRUE(s.active().empty());
}

// --- aborting, resetting, deleting ----------------------------------------------------------

TEST(QuestAbort, AbortFiresAbortedEventsAndAnAutomaticRefillMayDrawTheSameQuestsAgain) {
    // Three quests are active, which is the maximum, so start-up draws nothing. Fever is finished
    // but repeatable and joins the candidates later.
    QuestScene s(autoRefill, savedBook({{"coast", 1}, {"radio", 1}, {"scouts", 1}, {"fever", 2}}));
    s.started();
    s.quests->AbortActiveQuests();
    Journal events = s.events();
    // Guards the iterator range below, which needs three events.
    ASSERT_GE(events.size(), 3u);
    // Only these three are fixed. After them the refill draws three of four candidates, coast,
    // fever, radio and scouts, at random.
    EXPECT_EQ(Journal(events.begin(), events.begin() + 3),
              (Journal{"scouts:aborted", "radio:aborted", "coast:aborted"}));
    EXPECT_EQ(s.active().size(), 3u) << "the aborted quests are idle candidates again";
    EXPECT_EQ(events.back(), "changed");
}

TEST(QuestAbort, ResetMakesEveryQuestIdleWithoutQuestEventsAndDeleteEmptiesTheBook) {
    QuestScene s(noRefill, savedBook({{"coast", 1}, {"radio", 2}, {"scouts", 0}}));
    s.started();
    s.quests->ResetQuestbook();
    // Coast was active, yet it gives no aborted event: a reset puts the states back silently and
    // notifies once.
    EXPECT_EQ(s.events(), (Journal{"changed"}));
    for (const auto& state : s.quests->questBook.quests)
        EXPECT_EQ(state->activeState, QState::none);
    EXPECT_TRUE(s.active().empty());
    EXPECT_EQ(s.quests->questBook.nrOfFinishedQuests, 0);
    s.quests->DeleteQuestbook();
    EXPECT_TRUE(s.quests->questBook.quests.empty());
    // Deleting also reaches the stored record, so the quests would not come back at the next
    // start.
    EXPECT_TRUE(s.savedStates().empty());
}

// --- the popup, the transcript -------------------------------------------------------------

TEST(QuestPopup, APopupWithoutAQuestDisplayIsReported) {
    QuestScene s(
        noRefill +
            R"(, "questFullfillmentPopup": {"popupTemplate": "plain", "popupParent": "/Popups"})",
        savedBook({{"radio", 1}}));
    s.started();
    // The plain template has no Quest_UIItem to fill, which the finish reports once under the
    // quest's key.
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
    // Subscribed after start-up, so the states set while the book was loading are not in the
    // trace. Events of other types are ignored.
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
    // The state change comes before its popup. The reset traces radio alone, because the other
    // quests were idle already and an unchanged state leaves no trace. Deleting gives one event
    // for the whole book and none per quest.
    EXPECT_EQ(trace,
              (Journal{"radio active>finished", "popup radio", "radio finished>none", "deleted"}));
}
