// The deck: groups of card templates switched by conditions, the draw by precedence (follow-up,
// high priority, weighted ordinary card, fallback), per-reign draw counts and redraw blocks
// (CardCountTable), and the position of the shown card, all kept in the plain store so a
// restarted game shows the same card (or, when it had been answered, the next one). The choice
// dispatch and the draw are in CardStack.cpp, the card motion tasks in CardStackMotion.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow/CardCountTable.hpp"
#include "flow/CardDeckIndex.hpp"
#include "flow/RandomElementWithPropability.hpp"
#include "flow/Swipe.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class CardStack final : public TranslatableContent {
public:
    enum class E_moveOutDirection : int { none = 0, left = 1, right = 2, up = 3, down = 4 };

    struct cardCategory {
        std::string groupName;
        std::vector<EventScript::condition> subStackCondition;
        std::vector<platform::TemplateRef> groupCards;
        static void describe(platform::Fields<cardCategory>& f);
    };
    struct cardIndex {
        int groupIndex = 0;
        int cardSubIndex = 0;
        bool validIndex = false;
        static void describe(platform::Fields<cardIndex>& f);
    };
    // The count tables' records: a row of counts per group ("drawCnt" in both tables), the
    // draw counts and the redraw blocks.
    using cardCount = CardCountTable::cardCount;
    struct drawCnts : CardCountTable {
        static void describe(platform::Fields<drawCnts>& f);
    };
    struct blockCount : CardCountTable {
        static void describe(platform::Fields<blockCount>& f);
    };

    // --- designer fields, in declaration order
    std::vector<cardCategory> allCards;
    drawCnts cardDrawCount;
    blockCount cardBlockCount;
    std::vector<platform::TemplateRef> availableCards;
    platform::TemplateRef followUpCard;
    std::vector<platform::TemplateRef> highPriorityCards;
    platform::Handle<platform::GameObject> spawnedCard;
    platform::TemplateRef fallBackCard;
    platform::Handle<Swipe> swipe;
    bool cardMoveEnabled = true;
    platform::Handle<platform::Animator> anim;
    RandomElementWithPropability rndCard;
    cardIndex lastCardIndex;
    platform::Notifier<> OnCardDestroy;
    cardIndex getCardIndex_result;
    float moveBackSpeed = 0.05f;
    float moveOutSpeed = 0.05f;
    platform::Vector2 moveCardDistance;
    platform::Vector2 actMoveDistance;
    bool moveBackEnabled = true;
    platform::Handle<platform::GameObject> CardParent;
    float moveOutMax = 20;
    platform::EventList onCardSwipe;

    static CardStack* instance();
    static void describe(platform::TypeBuilder<CardStack>& t);

    // --- lifecycle
    void awake() override;
    void start() override;
    void onEnable() override;

    // --- choices and previews (bound to the input's lists and to choice buttons)
    void leftSwipe();
    void rightSwipe();
    void upSwipe();
    void downSwipe();
    void additionalChoices(int choiceNr);
    void leftSwipePreview();
    void rightSwipePreview();
    void upSwipePreview();
    void downSwipePreview();
    void additionalChoicesPreview(int choiceNr);
    void resetSwipePreview();
    void nextCard();
    void nextCard(E_moveOutDirection direction);
    void setCardMoveEnable(bool enable);
    bool getCardMoveEnabled() const;
    // Whether a choice or preview would be taken now: the master switch is on and no move-out
    // runs (a choice during a move-out is ignored until the next card is drawn).
    bool acceptsInput() const;

    // --- public operations
    void resetCardStack();
    void testForDuplicateCards();
    std::vector<std::string> getTranslatableTerms() const override;

    // --- the draw
    void newCard();
    void sortForPossibleCards();
    // The draw's candidates now, as cards of the deck index: the ordinary ones in the first
    // (returned) count places of `ordinary`, which is sized to the deck, the high-priority ones
    // in `high`; `values` receives the deck's values by slot. The draw and its explanation
    // (DrawExplanation) both take the candidates from here. Changes nothing of the stack.
    std::size_t gatherCandidates(std::vector<float>& values,
                                 std::vector<const CardDeckIndex::Card*>& ordinary,
                                 std::vector<const CardDeckIndex::Card*>& high) const;
    // The name of the card shown now: the template it was drawn from, or for the card the scene
    // starts with, its object's name (a scene names an object made from a template after it);
    // "" when none is shown.
    std::string shownCardName() const;
    // The deck's card data as the draw reads it (read whole when it was not yet).
    const CardDeckIndex& deckIndex() const { return deck(); }
    platform::TemplateRef randomStandardCard();
    // The next draw makes `card` instead of what the draw would pick (a script's `deal`): once,
    // through the usual spawn, so it is counted, blocked, traced ("dealt") and answered as any
    // drawn card. False, and nothing set, when the card is neither in the deck nor its fallback.
    bool dealNext(const platform::TemplateRef& card);
    const platform::TemplateRef& dealtCard() const { return dealt_; }
    // Whether the deck can show `card`: a card of one of its groups or the fallback card.
    bool holdsCard(const platform::TemplateRef& card) const;
    // The names of the cards the deck holds (every group's, then the fallback), for messages.
    std::vector<std::string> cardNames() const;
    platform::GameObject* spawnCard(const platform::TemplateRef& card);
    // Destroys the shown card, telling the OnCardDestroy subscribers first.
    void destroyShownCard();

    // --- restore of the shown card
    void loadGameCard();
    cardIndex getCardIndex();
    cardIndex getCardIndex(const platform::TemplateRef& card);
    bool cardIndexValid(const cardIndex& index) const;

    // --- count tables
    void createAllCardCntList(std::vector<cardCount>& table) const;
    void copyAllCardCntList(const std::vector<cardCount>& source,
                            std::vector<cardCount>& target) const;
    void resizeAllCardDrawCnt();
    void resizeAllCardBlockCnt();
    void addDrawCnt(const platform::TemplateRef& card);
    void addBlockCnt(const platform::TemplateRef& card);
    void decrementBlockCounts();
    bool loadDrawCnt();
    bool loadBlockCnt();
    void saveDrawCnt();
    void saveBlockCnt();
    void saveCardIndex();

    // The designer data of a card template (its EventScript, read from the template's
    // prototype), or nullptr when it has none.
    const EventScript* cardScript(const platform::TemplateRef& card) const;

    // --- card motion
    void getCardAnimator();

private:
    // --- card motion (CardStackMotion.cpp)
    platform::Task CardMovement();
    platform::Task moveCardOut(E_moveOutDirection direction);
    void showOffset(const EventScript* es);
    float frameStep(float speed) const;
    bool moveOutRunning_ = false;
    E_moveOutDirection moveOutDirection_ = E_moveOutDirection::none;

    // --- choice dispatch
    EventScript* shownScript() const;
    bool reignClosed() const; // the scene's reign has ended and waits for its reload
    void choose(E_moveOutDirection direction);
    void preview(E_moveOutDirection direction);
    // The shown card has been answered or sent off and the next one is not drawn yet, as
    // stored under "CardAnswered".
    void storeAnswered(bool answered);
    bool answeredStored_ = false;

    // --- the draw
    platform::Task drawAfterRestart();
    bool drawPending_ = false; // a restart after an answer: the next card comes a frame later
    void placeSpawned(platform::GameObject* card);
    platform::TemplateRef shownTemplate_; // what spawnedCard was made from
    platform::TemplateRef dealt_;         // what the next draw makes, when set (dealNext)
    void traceSpawned(const platform::TemplateRef& card, const char* reason);
    // The weighted pick among the ordinary candidates of the sort just made (newCard).
    platform::TemplateRef pickSortedStandardCard();
    // Parallel to availableCards as the last sort left it, and their sum in list order.
    std::vector<float> availableWeights_;
    float availableWeightSum_ = 0;
    std::vector<float> drawValues_; // the deck's values in the current draw, by slot
    std::vector<const CardDeckIndex::Card*> drawPicks_, drawHighPicks_; // the draw's candidates

    // What the deck index holds of a card, or nullptr when it is not in the deck.
    const CardDeckIndex::Card* deckCard(const platform::TemplateRef& card) const;

    // --- count tables
    CardCountTable::Shape deckShape() const;
    // Reshapes a table to the deck and stores it under `key` when that changed it.
    void resizeTable(CardCountTable& table, const char* key);

    // The deck's card data and first positions, read once per World (a draw visits every card)
    // and kept for the next load of the same scene. The positions are known at once; the card
    // data is read a slice per frame after the start, and whatever is left by the first use.
    const CardDeckIndex& deck() const {
        const CardDeckIndex& index = deckPositions();
        if (!index.complete()) deck_->read(*world());
        return index;
    }
    const CardDeckIndex& deckPositions() const {
        if (!deck_) deck_ = CardDeckIndex::of(*this);
        return *deck_;
    }
    platform::Task readDeck();
    mutable std::shared_ptr<CardDeckIndex> deck_;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::CardStack::E_moveOutDirection> {
    static std::string_view typeName() { return "CardStack.E_moveOutDirection"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "none"}, {1, "left"}, {2, "right"}, {3, "up"}, {4, "down"}};
        return e;
    }
};
