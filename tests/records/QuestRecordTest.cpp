// The quest book's saved record across a restart (a quest that is gone, a record that cannot
// be read) and quest changes from results.
#include <gtest/gtest.h>

#include "QuestScene.hpp"

TEST(QuestRecord, RestartKeepsStatesAndActivationsAndAGoneQuestStaysUnlinked) {
    std::string record;
    {
        // The inner block ends this world before the next one is built, so the second scene has
        // nothing but the record to start from. The saved order puts lighthouse first, which the
        // checks on entry 0 rely on.
        QuestScene s(noRefill, savedBook({{"lighthouse", 1}, {"radio", 2}, {"coast", 1}}));
        s.started();
        EXPECT_EQ(s.active(), (std::vector<std::string>{"coast"}))
            << "a quest the game no longer ships is never active";
        const Quests::State gone = s.quests->GetQuestStateByKey("lighthouse");
        ASSERT_TRUE(gone);
        EXPECT_FALSE(gone->loadedFromCatalog);
        // The saved record has three entries. Coast and radio match the game's quests, and fever,
        // scouts and well are appended, which makes 6 entries. Lighthouse stays in the book but is
        // not among the 5 available.
        EXPECT_EQ(s.quests->GetNrOfAvailableQuests(), 5);
        EXPECT_EQ(s.quests->questBook.quests.size(), 6u) << "the new quests were appended";
        s.quests->SetRandomQuestActive();
        // Copied out of the block because the scene and its store end with it.
        record = s.saved();
    }
    auto parsed = platform::parseJson(record);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["quests"][0]["questKey"], "lighthouse");
    EXPECT_EQ((*parsed)["quests"][0]["loadedFromCatalog"], false);
    // Coast and the quest just drawn. Lighthouse is not listed here although its own entry still
    // says active.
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
    // The array and the outer object are not closed, so the text fails to parse as JSON.
    QuestScene s(noRefill, "{\"quests\": [{\"questKey\": 7}");
    // This has to be checked before started(), which clears the log.
    EXPECT_EQ(s.g.log().count(platform::LogLevel::warning), 1u);
    EXPECT_EQ(s.quests->questBook.quests.size(), 5u);
    s.started();
    // The unreadable text has been replaced by a record that parses and holds the five quests.
    EXPECT_EQ(s.savedStates().size(), 5u);
}

// --- changes from results -----------------------------------------------------------------

TEST(QuestChanges, AResultsQuestChangeFinishesTheQuestAndAMissingBookIsPassedOver) {
    QuestScene s(noRefill, savedBook({{"scouts", 1}}));
    s.started();
    ConditionsAndEffects::C_Changes changes;
    platform::LoadContext ctx("templates/card.json", s.g.world.get());
    // The change is read from JSON the way content is, through the type's field table. It names a
    // quest but no action, so this also pins the default action: finishing the quest if it is
    // active.
    platform::fieldsOf<ConditionsAndEffects::C_Changes>().readObject(
        changes, *platform::parseJson(R"({"result": {"modifiers": {"extras": [
            {"targetType": "quest", "questChange": {"quest": "scouts"}}]}}})"),
        ctx);
    ASSERT_EQ(ctx.errorCount(), 0);
    changes.ExecuteEffect();
    EXPECT_EQ(s.state("scouts"), QState::finished);
    // Resources start at 50 and the scouts reward adds 10.
    EXPECT_EQ(s.value(valueDefinitions::values::resources), 60);
    // A quest that does not exist is a located content error where it is written.
    platform::LoadContext bad("templates/card.json", s.g.world.get());
    platform::fieldsOf<Quests::C_QuestChange>().readObject(
        *std::make_unique<Quests::C_QuestChange>(), *platform::parseJson(R"({"quest": "moon"})"),
        bad);
    EXPECT_EQ(bad.errorCount(), 1);
    // The frame lets the destruction take effect, and the log is cleared after it, so the check
    // below sees only what the effect itself logs with no book in the scene.
    s.quests->gameObject()->destroy();
    s.g.frames(1);
    s.g.log().clear();
    changes.ExecuteEffect();
    EXPECT_EQ(s.g.log().entries().size(), 0u);
}
