// What a draw reads of each card of a deck, kept together in deck order (a draw is bound by
// memory reads, not by the tests): the card's draw fields, its conditions (up to three range
// tests on one value each inline, a copy of the record for the others) and each card's first
// position. The draw reads the deck's values once and tests every range against them.
// The draw fields come from the card templates' designer data, read without building the
// templates; a large deck is read a slice per frame after the scene starts (the first draw
// reads what is left). The World keeps the index for the next load of the same scene (each
// reign reloads it), since the deck is designer data that stays as it was loaded until a
// content reload.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/TemplateRef.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class CardStack;

class CardDeckIndex {
public:
    // A range test on the value in `slot` of the draw's values.
    struct Range {
        float min = 0, max = 0;
        std::uint32_t slot = 0;
    };
    static constexpr std::size_t inlineRanges = 3;
    // The slot of the draw's values that holds 0, which the range that always holds tests.
    static constexpr std::uint32_t alwaysSlot = 0;
    static constexpr Range always() {
        return {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                alwaysSlot};
    }
    struct Card {
        // What the search reads of every card comes first: the draws below which the card may
        // come (maxDraws, or none for a card that is not drawable or has no EventScript), and its
        // ranges.
        std::int32_t drawLimit = std::numeric_limits<std::int32_t>::min();
        // Its conditions are the first `ranges` of range[] (at most inlineRanges, all range tests,
        // which have no effect but their answer; the others hold always); otherwise they are
        // conditions[conditionsBegin, End).
        bool inlined = true;
        std::uint32_t ranges = 0;
        Range range[inlineRanges] = {always(), always(), always()};
        bool script = false; // the template has an EventScript: only then is it ever a candidate
        bool drawable = false;
        bool highPriority = false;
        std::int32_t maxDraws = 0;
        std::uint32_t conditionsBegin = 0, conditionsEnd = 0;
        // Read for the candidates.
        float weight = 0; // cardPropability
        int redrawBlockCnt = 0;
        platform::TemplateRef ref;
    };
    // One condition of a card whose conditions are not inlined: a range test, or the record in
    // fullConditions[full] (compareValues, items, dictionary entries) tested through the
    // value registry.
    struct Condition {
        Range range;
        std::int32_t full = -1;
    };
    struct Position {
        int group = 0, card = 0;
    };

    // Cards indexed per frame after the scene starts.
    static constexpr std::size_t cardsPerFrame = 128;

    std::vector<std::vector<Card>> cards; // per group, in deck order
    std::size_t cardCount = 0;            // in all groups
    std::vector<Condition> conditions;
    std::vector<EventScript::condition> fullConditions;
    // The value types the range tests read, by slot (alwaysSlot holds none).
    std::vector<valueDefinitions::values> slots{valueDefinitions::values::name};

    // --- building
    // The index of the stack's deck, as far as it has been read: the one the World kept when
    // the deck is the same, else a new one holding the cards' positions.
    static std::shared_ptr<CardDeckIndex> of(const CardStack& stack);
    bool complete() const { return nextGroup_ >= cards.size(); }
    // Reads the draw fields of up to `budget` more cards (every one left with 0), in deck order.
    void read(platform::World& world, std::size_t budget = 0);

    // --- queries (positions are known before any card is read)
    // The first position of a card in the deck, or nullptr when it is not in the deck.
    const Position* find(const platform::TemplateRef& card) const {
        auto it = firstPosition_.find(card.identity());
        return it == firstPosition_.end() ? nullptr : &it->second;
    }
    const Card* cardAt(const Position& at) const {
        return &cards[static_cast<std::size_t>(at.group)][static_cast<std::size_t>(at.card)];
    }

private:
    void readCard(platform::World& world, Card& card);
    std::uint32_t slotOf(valueDefinitions::values value);

    std::unordered_map<const void*, Position> firstPosition_;
    std::size_t nextGroup_ = 0, nextCard_ = 0;
};

} // namespace holdout
