// The deck: groups of card templates switched by conditions, the draw by precedence (follow-up,
// high priority, weighted ordinary card, fallback), per-reign draw counts and redraw blocks, and
// the position of the shown card, all kept in the plain store so a restarted game shows the same
// card. Card motion and choice dispatch act on the same component.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "flow/RandomElementWithPropability.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/world/Handle.hpp"
#include "platform/world/Vector2.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class CardStack : public TranslatableContent {
public:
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
    struct cardCount {
        std::vector<int> drawCnt;
        static void describe(platform::Fields<cardCount>& f);
    };
    struct drawCnts {
        std::vector<cardCount> cnt;
        static void describe(platform::Fields<drawCnts>& f);
    };
    struct blockCount {
        std::vector<cardCount> cnt;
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
    bool cardMoveEnabled = true;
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

    // --- public operations
    void resetCardStack();
    void testForDuplicateCards();
    std::vector<std::string> getTranslatableTerms() const override;

    // --- the draw
    void newCard();
    void sortForPossibleCards();
    platform::TemplateRef randomStandardCard();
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
    void copyAllCardCntList(const std::vector<cardCount>& source, std::vector<cardCount>& target) const;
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

    // The designer data of a card template (its EventScript), or nullptr when it has none.
    const EventScript* cardScript(const platform::TemplateRef& card) const;

private:
    bool shapedLikeDeck(const std::vector<cardCount>& table) const;
    void placeSpawned(platform::GameObject* card);
    // The deck's card data and first positions, looked up once per scene: the deck is designer
    // data that stays as it was loaded, and a draw visits every card.
    void indexDeck() const;

    // What a draw reads of each deck card, kept together in deck order (a draw is bound by
    // memory reads, not by the tests): the card's data, its draw fields and where its
    // conditions sit in deckConditions_.
    struct DeckCard {
        const EventScript* script = nullptr;
        bool highPriority = false;
        bool drawable = false;
        int maxDraws = 0;
        std::uint32_t conditionsBegin = 0, conditionsEnd = 0;
    };
    mutable std::vector<std::vector<DeckCard>> deckCards_;
    mutable std::vector<EventScript::condition> deckConditions_;
    mutable std::unordered_map<std::string, cardIndex> firstPosition_;
    mutable bool deckIndexed_ = false;
    std::vector<const EventScript*> availableScripts_; // parallel to availableCards
};

} // namespace holdout
