// The deck: draw precedence, weights, draw limits, redraw blocking, group conditions, count
// tables and their reshaping, restore of the shown card, reset, and the deck check.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../support/GameWorld.hpp"
#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

const std::string deckDir = HOLDOUT_TEST_FIXTURES "/deck";

// A card stack (with a value registry holding soldiers at `soldiers`) whose groups are given as
// JSON; cards spawn under /Table.
struct Deck {
    // The world is declared before the pointer that leads into it. The pointer owns nothing and is
    // good only as long as this Deck lives.
    GameWorld game;
    CardStack* stack = nullptr;

    // `groups` is a whole JSON array, and `extra` is pasted straight behind it, so a non-empty
    // `extra` must begin with a comma and hold further CardStack fields. The store is handed to
    // the world before anything is built, which lets a test plant saved records that the stack
    // meets while it starts. The default seed is fixed, so the statistical tests don't depend on a
    // fresh one per run.
    explicit Deck(const std::string& groups, const std::string& extra = "", float soldiers = 60,
                  std::unique_ptr<platform::PreferenceStore> store = nullptr, std::uint64_t seed = 7)
        : game(deckDir, std::move(store), seed) {
        // The same number becomes minimum and maximum, which leaves the random start value no
        // choice: 60 gives the range 60 to 60. The cast drops a fraction, so 40.5 would become 40.
        std::string s = std::to_string(static_cast<int>(soldiers));
        game.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
              "limits": {"randomMin": )" + s + R"(, "randomMax": )" + s + R"(}}]}]})");
        game.build(R"({"name": "Table"})");
        game.build(R"({"name": "Deck", "components": [{"type": "CardStack", "CardParent": "/Table",
            "fallBackCard": "fallback", "allCards": )" + groups + extra + "}]}");
        // Taken right after the build and kept, because some tests hold several decks at once;
        // later calls go through this pointer and not through the shared instance().
        stack = CardStack::instance();
        // The table tests read the rewritten preferences right after construction, so loading and
        // reshaping have to be finished by the end of this frame.
        game.frames(1);
    }
    // Returns the shown card's name, or an empty string when the draw leaves no card, so a test
    // can compare both outcomes the same way.
    std::string draw() {
        stack->newCard();
        auto* card = stack->spawnedCard.get();
        return card ? card->name : "";
    }
    // Tallies n draws by name. Draws without a card would be counted under the empty name, so the
    // tallies add up to n.
    std::map<std::string, int> drawMany(int n) {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; ++i) {
            ++seen[draw()];
            // Frames run at i = 0, 64, 128 and so on; a run of 50 draws therefore gets just one,
            // before the second draw.
            if (i % 64 == 0) game.frames(1); // let destroyed cards go
        }
        return seen;
    }
    std::string prefs(const char* key) { return game.prefs().getStringUtf8(key); }
};

// `cards` is the inside of a JSON array with its quotes, and `condition` is one JSON object that
// gets wrapped in an array here. An empty condition leaves the key out altogether. The groups
// share the name "g", so these tests tell them apart by index only.
std::string group(const std::string& cards, const std::string& condition = "") {
    return R"({"groupName": "g", )" + (condition.empty() ? "" : "\"subStackCondition\": [" + condition + "], ") +
           "\"groupCards\": [" + cards + "]}";
}

} // namespace

// "hidden" is not drawable by itself, yet it beats the high-priority hp1 while it is the
// follow-up. Drawing doesn't use the follow-up up: the second draw shows it again, and only
// clearing the reference lets hp1 through.
TEST(CardDraw, FollowUpComesFirstEvenWhenNotDrawableAndStaysUntilReplaced) {
    Deck d("[" + group(R"("hp1", "c1", "hidden")") + "]");
    d.stack->followUpCard = platform::TemplateRef{"hidden"};
    EXPECT_EQ(d.draw(), "hidden");
    EXPECT_EQ(d.draw(), "hidden");
    d.stack->followUpCard = {};
    EXPECT_EQ(d.draw(), "hp1");
}

TEST(CardDraw, HighPriorityCardsAreUniformAndTheOtherStaysACandidate) {
    Deck d("[" + group(R"("hp1", "hp2", "c1")") + "]");
    auto seen = d.drawMany(2000);
    EXPECT_EQ(seen.count("c1"), 0u);
    // With an even chance, 2000 draws give 1000 each with a standard deviation of about 22, so a
    // margin of 120 is more than five deviations wide.
    EXPECT_NEAR(seen["hp1"], 1000, 120);
    EXPECT_NEAR(seen["hp2"], 1000, 120);
}

// Weights 1 and 3 sum to 4, so the heavy card's share is 3/4. Over 4000 draws the standard
// deviation of that share is about 0.007, and the margin of 0.03 is over four times that.
TEST(CardDraw, WeightsOneToThreeDrawTheHeavyCardAboutThreeTimesInFour) {
    Deck d("[" + group(R"("light", "heavy")") + "]");
    auto seen = d.drawMany(4000);
    EXPECT_NEAR(seen["heavy"] / 4000.0, 0.75, 0.03);
    // The two tallies must cover all the draws; a fallback or an empty draw would make the sum
    // fall short.
    EXPECT_EQ(seen["light"] + seen["heavy"], 4000);
}

TEST(CardDraw, MaxDrawsLimitsDrawsPerReignUntilReset) {
    Deck d("[" + group(R"("twice")") + "]");
    EXPECT_EQ(d.draw(), "twice");
    EXPECT_EQ(d.draw(), "twice");
    // The only card in the deck has used up its two draws, so no candidate is left and the
    // fallback steps in.
    EXPECT_EQ(d.draw(), "fallback");
    d.stack->resetCardStack();
    EXPECT_EQ(d.draw(), "twice");
}

// The second card can't be drawn, so a blocked "blocker" shows up as the fallback. The sequence is
// blocker, fallback, fallback, blocker: a block of 3 counts the card's own draw and leaves two
// draws to sit out.
TEST(CardDraw, RedrawBlockThreeKeepsTheCardOutOfTheNextTwoDraws) {
    Deck d("[" + group(R"("blocker", "hidden")") + "]");
    EXPECT_EQ(d.draw(), "blocker");
    EXPECT_EQ(d.draw(), "fallback");
    EXPECT_EQ(d.draw(), "fallback");
    EXPECT_EQ(d.draw(), "blocker");
    // Read after the fourth draw, which blocked the card anew: 2 is the number of draws it must
    // now miss. The block table uses the same inner field name, drawCnt, as the draw table.
    EXPECT_EQ(d.prefs("blockCnt"), R"({"cnt":[{"drawCnt":[2,0]}]})");
}

TEST(CardDraw, GroupConditionsAndCardConditionsSelectCandidates) {
    const std::string soldiersHigh = R"({"type": "standard", "value": "soldiers", "valueMin": 80, "valueMax": 100})";
    // Soldiers at 60 lie outside 80 to 100, which shuts out the whole first group, though c1
    // itself could be drawn. The second group has no condition and is decided by its card's own:
    // 60 meets it, and 40 in the deck below does not.
    Deck d("[" + group(R"("c1")", soldiersHigh) + ", " + group(R"("needsSoldiers")") + "]", "", 60);
    EXPECT_EQ(d.drawMany(50), (std::map<std::string, int>{{"needsSoldiers", 50}}));
    Deck low("[" + group(R"("needsSoldiers")") + "]", "", 40);
    EXPECT_EQ(low.draw(), "fallback");
}

TEST(CardDraw, FallbackIsCountedInTheDeckAndReportedOutsideIt) {
    Deck inDeck("[" + group(R"("hidden", "fallback")") + "]");
    EXPECT_EQ(inDeck.draw(), "fallback");
    // The fallback sits at sub index 1 of group 0, so being shown as a last resort still raises
    // its own counter there.
    EXPECT_EQ(inDeck.prefs("drawCnt"), R"({"cnt":[{"drawCnt":[0,1]}]})");
    EXPECT_EQ(inDeck.prefs("Cind"), R"({"groupIndex":0,"cardSubIndex":1,"validIndex":true})");
    Deck outside("[" + group(R"("hidden")") + "]");
    EXPECT_EQ(outside.draw(), "fallback");
    EXPECT_TRUE(outside.game.log().contains("Card was not found in stack. Card index couln't be saved."));
    // Both indices are 0 here although no deck card is meant; only validIndex tells this record
    // apart from one for the first card.
    EXPECT_EQ(outside.prefs("Cind"), R"({"groupIndex":0,"cardSubIndex":0,"validIndex":false})");
    // The text then holds fallBackCard twice, and the test relies on the later null replacing
    // "fallback".
    Deck none("[" + group(R"("hidden")") + "]", R"(, "fallBackCard": null)");
    EXPECT_EQ(none.draw(), "");
    EXPECT_TRUE(none.game.log().contains("CardStack: nothing can be drawn and no fallback card is set; no card is shown."));
}

// The stored table fits a deck of two groups with three and two cards, while this deck has three
// groups with four, two and one. Known counts keep their positions, and the new card and the new
// group are filled up with zeros.
TEST(CardTables, StoredCountsAreReshapedToTheDeckAndRewritten) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setStringUtf8("drawCnt", R"({"cnt":[{"drawCnt":[1,2,3]},{"drawCnt":[4,5]}]})");
    Deck d("[" + group(R"("c1", "c2", "c3", "c6")") + ", " + group(R"("c4", "c5")") + ", " + group(R"("hidden")") + "]",
           "", 60, std::move(store));
    EXPECT_EQ(d.prefs("drawCnt"), R"({"cnt":[{"drawCnt":[1,2,3,0]},{"drawCnt":[4,5]},{"drawCnt":[0]}]})");
    EXPECT_EQ(d.prefs("blockCnt"), "") << "a missing table starts zeroed in the deck's shape: nothing to rewrite";
}

TEST(CardTables, StoredCountsReadTheSameInTheGamesOwnFormAndAsWrittenByHand) {
    struct Case {
        const char* stored;
        const char* rewritten;
    } cases[] = {
        {R"({"cnt":[{"drawCnt":[1,2,3]},{"drawCnt":[4,5]}]})",
         R"({"cnt":[{"drawCnt":[1,2,3,0]},{"drawCnt":[4,5]},{"drawCnt":[0]}]})"},
        {"{ \"cnt\": [ {\"drawCnt\": [1, 2, 3]},\n  {\"drawCnt\": [4, 5]} ] }",
         R"({"cnt":[{"drawCnt":[1,2,3,0]},{"drawCnt":[4,5]},{"drawCnt":[0]}]})"},
        {R"({"cnt":[{"drawCnt":[1,-2,30]},{"drawCnt":[]}]})",
         R"({"cnt":[{"drawCnt":[1,-2,30,0]},{"drawCnt":[0,0]},{"drawCnt":[0]}]})"},
        {R"({"cnt":[]})", R"({"cnt":[{"drawCnt":[0,0,0,0]},{"drawCnt":[0,0]},{"drawCnt":[0]}]})"},
    };
    // The cases cover compact text, text with spaces and a line break, a negative count that is
    // kept as it is, an empty inner list filled to two zeros, and a table without groups. A shape
    // that differs from the deck is no read error, so no warning may appear.
    for (const Case& c : cases) {
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        store->setStringUtf8("drawCnt", c.stored);
        Deck d("[" + group(R"("c1", "c2", "c3", "c6")") + ", " + group(R"("c4", "c5")") + ", " + group(R"("hidden")") + "]",
               "", 60, std::move(store));
        EXPECT_EQ(d.prefs("drawCnt"), c.rewritten) << c.stored;
        EXPECT_EQ(d.game.log().count(platform::LogLevel::warning), 0u) << c.stored;
    }
}

TEST(CardTables, UnreadableStoredCountsStartAtZeroWithAWarning) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setStringUtf8("drawCnt", "{not json");
    Deck d("[" + group(R"("c1")") + "]", "", 60, std::move(store));
    EXPECT_EQ(d.game.log().count(platform::LogLevel::warning), 1u);
    EXPECT_EQ(d.draw(), "c1");
    // The count begins at zero after the failed read, so the first draw stores 1 over the broken
    // text.
    EXPECT_EQ(d.prefs("drawCnt"), R"({"cnt":[{"drawCnt":[1]}]})");
}

TEST(CardTables, StoredRecordsThatCannotBeReadTakeTheirDefaultAndLeaveTheRestOfTheSave) {
    // Each text is unreadable in its own way; through the compact reader or the record reader,
    // it must give a warning and the record's default, never end the program.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e999 exceeds a double, 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, -1e300 and
    // 1e30 lie far outside an int, and the last two texts nest 100000 arrays.
    struct Case {
        const char* key;
        std::string stored;
    } cases[] = {
        {"drawCnt", R"({"cnt":[{"drawCnt":[1e999]}]})"},
        {"blockCnt", R"({"cnt":[{"drawCnt":[1e999]}]})"},
        {"Cind", R"({"groupIndex":1e999,"cardSubIndex":0,"validIndex":true})"},
        {"drawCnt", R"({"cnt":[{"drawCnt":[4294967297]}]})"},
        {"blockCnt", R"({"cnt":[{"drawCnt":[-1e300]}]})"},
        {"Cind", R"({"groupIndex":0,"cardSubIndex":1e30})"},
        {"drawCnt", R"({"cnt":[{"drawCnt":)" + deep + "}]}"},
        {"Cind", deep},
    };
    for (const Case& c : cases) {
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        // Readable records are stored under all three keys first, and the case's text then
        // overwrites one of them. This order leaves exactly one damaged record per case.
        store->setStringUtf8("drawCnt", R"({"cnt":[{"drawCnt":[2]}]})");
        store->setStringUtf8("blockCnt", R"({"cnt":[{"drawCnt":[0]}]})");
        store->setStringUtf8("Cind", R"({"groupIndex":0,"cardSubIndex":0,"validIndex":true})");
        store->setStringUtf8("unrelated", "kept");
        store->setStringUtf8(c.key, c.stored);
        Deck d("[" + group(R"("c1")") + "]", "", 60, std::move(store));
        d.stack->getCardIndex();
        const std::string told = std::string("CardStack: the stored '") + c.key + "' could not be read";
        const auto& entries = d.game.log().entries();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [&](const platform::LogEntry& e) {
                                    return e.level == platform::LogLevel::warning && e.text.starts_with(told);
                                }),
                  c.key == std::string("Cind") ? 2 : 1)
            << c.stored.substr(0, 60); // the restore reads the shown card's place, and so does this test
        EXPECT_EQ(d.prefs("unrelated"), "kept");
        // The key is wrapped in a std::string so that the text is compared, not two pointers. When
        // another record was damaged, the count of 2 must have survived.
        if (c.key != std::string("drawCnt")) {
            EXPECT_EQ(d.prefs("drawCnt"), R"({"cnt":[{"drawCnt":[2]}]})");
        }
        EXPECT_EQ(d.draw(), "c1") << "the deck plays on";
    }
}

TEST(CardDeckCheck, DuplicatesAreReportedFromBothSidesAndMissingSlots) {
    // Written out in place of group(), because the messages name the groups and need different
    // names.
    Deck d(R"([{"groupName": "camp", "groupCards": ["c1", "c2"]}, {"groupName": "road", "groupCards": [null, "c1"]}])");
    // Messages logged while the deck was built are dropped, so the checks below see only what the
    // deck check reports.
    d.game.log().clear();
    d.stack->testForDuplicateCards();
    auto& log = d.game.log();
    EXPECT_TRUE(log.contains("Element of 'allCards' (group index: 1, sub index: 0) in group 'road': Prefab/Gameobject is missing"));
    EXPECT_TRUE(log.contains("Duplicate of card 'c1' in group 'camp' found (group index: 0, sub index: 0): in group 'road' (group index: 1, sub index: 1)"));
    EXPECT_TRUE(log.contains("Duplicate of card 'c1' in group 'road' found (group index: 1, sub index: 1): in group 'camp' (group index: 0, sub index: 0)"));
    // One card in two places counts as 2, once from each side.
    EXPECT_TRUE(log.contains("2 duplicate cards in 'allCards' found. Counting of cards and load/save of actual card could fail."));
    Deck clean("[" + group(R"("c1", "c2")") + "]");
    clean.stack->testForDuplicateCards();
    EXPECT_TRUE(clean.game.log().contains("No duplicate cards in 'allCards' found."));
}

// --- restore through the scene, as a restarted game does ------------------------------------

namespace {
// Loads the fixture's scene and lets the restore run inside the constructor, so the saved records
// must be in the store before it is passed in.
struct SceneRun {
    GameWorld game;
    explicit SceneRun(std::unique_ptr<platform::PreferenceStore> store) : game(deckDir, std::move(store)) {
        game.world->loadScene("Deck");
        game.frames(4);
    }
    // Asks the shared instance(), so a test that builds several runs questions each one before it
    // creates the next.
    std::string shown() {
        auto* c = CardStack::instance()->spawnedCard.get();
        return c ? c->name : "";
    }
};
} // namespace

// Group 1, sub index 1 is c5, the second card of the second group. Its count of 1 must stay 1,
// since showing it again is not a new draw.
TEST(CardRestore, RunningReignShowsTheSavedCardAgain) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setInt("GameState", 1);
    store->setStringUtf8("Cind", R"({"groupIndex":1,"cardSubIndex":1,"validIndex":true})");
    store->setStringUtf8("drawCnt", R"({"cnt":[{"drawCnt":[0,0,0]},{"drawCnt":[0,1]}]})");
    SceneRun run(std::move(store));
    EXPECT_EQ(run.shown(), "c5");
    EXPECT_EQ(run.game.prefs().getStringUtf8("drawCnt"), R"({"cnt":[{"drawCnt":[0,0,0]},{"drawCnt":[0,1]}]})")
        << "a restore counts no draw";
}

// Sub index 7 lies beyond a group of two cards. The second record points at an existing place, but
// its false flag overrules the indices, as after drawing a fallback from outside the deck.
TEST(CardRestore, OutOfBoundsOrOutsideTheDeckRestoresTheFallback) {
    for (const char* cind : {R"({"groupIndex":1,"cardSubIndex":7,"validIndex":true})",
                             R"({"groupIndex":0,"cardSubIndex":0,"validIndex":false})"}) {
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        store->setInt("GameState", 1);
        store->setStringUtf8("Cind", cind);
        SceneRun run(std::move(store));
        EXPECT_EQ(run.shown(), "fallback") << cind;
    }
}

TEST(CardRestore, NothingIsRestoredAfterAResetOrOutsideARunningReign) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->setInt("GameState", 1);
    store->setStringUtf8("Cind", R"({"groupIndex":0,"cardSubIndex":2,"validIndex":true})");
    SceneRun run(std::move(store));
    EXPECT_EQ(run.shown(), "c3");
    CardStack::instance()->resetCardStack();
    // The reset writes -1 for both indices and leaves validIndex true, so the flag alone doesn't
    // promise a card. Negative indices mean that nothing is shown, whereas an index past the end
    // brings the fallback.
    EXPECT_EQ(run.game.prefs().getStringUtf8("Cind"), R"({"groupIndex":-1,"cardSubIndex":-1,"validIndex":true})");
    auto stored = std::make_unique<platform::MemoryPreferenceStore>();
    stored->setInt("GameState", 1);
    stored->setStringUtf8("Cind", run.game.prefs().getStringUtf8("Cind"));
    SceneRun again(std::move(stored));
    EXPECT_EQ(again.shown(), "");

    // The same record that restored c3 above, but without a stored GameState: the card index alone
    // restores nothing.
    auto idle = std::make_unique<platform::MemoryPreferenceStore>();
    idle->setStringUtf8("Cind", R"({"groupIndex":0,"cardSubIndex":2,"validIndex":true})");
    SceneRun fresh(std::move(idle));
    EXPECT_EQ(fresh.shown(), "");
}

TEST(CardRestore, GameOverResetsTheDeck) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    SceneRun run(std::move(store));
    CardStack::instance()->newCard();
    // Makes sure that a count was really raised; otherwise the comparison with zeros after the
    // game over would prove nothing.
    EXPECT_NE(run.game.prefs().getStringUtf8("drawCnt"), R"({"cnt":[{"drawCnt":[0,0,0]},{"drawCnt":[0,0]}]})");
    GameStateManager::instance()->executeGameover();
    EXPECT_EQ(run.game.prefs().getStringUtf8("drawCnt"), R"({"cnt":[{"drawCnt":[0,0,0]},{"drawCnt":[0,0]}]})");
    EXPECT_FALSE(run.game.log().contains("GameStateManager: the scene has no CardStack; the card deck was not reset at game over."));
}
