// What a draw reads of each card of a deck, kept together in deck order (a draw is bound by
// memory reads, not by the tests): the card's draw fields, its conditions (the common range test
// on one value in a few bytes, a copy of the record for the others) and each card's first
// position. The draw reads the deck's values once and tests every range against them. Built
// once from the card templates' designer data and kept by the World for the next load of the
// same scene (each reign reloads it), since the deck is designer data that stays as loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/TemplateRef.hpp"
#include "rules/EventScript.hpp"

namespace holdout {

class CardStack;

class CardDeckIndex {
public:
    struct Card {
        platform::TemplateRef ref;
        bool script = false; // the template has an EventScript: only then is it ever a candidate
        bool highPriority = false;
        bool drawable = false;
        // Every condition is a range test, which has no effect but its answer: the counts may be
        // tested first.
        bool rangesOnly = true;
        int maxDraws = 0;
        int redrawBlockCnt = 0;
        float weight = 0; // cardPropability
        std::uint32_t conditionsBegin = 0, conditionsEnd = 0;
    };
    // One condition of a card: a range test on the value in `slot` of the draw's values, or the
    // record in `full` (compareValues, items, dictionary entries) tested through the registry.
    struct Condition {
        std::uint32_t slot = 0;
        float min = 0, max = 0;
        std::int32_t full = -1; // index into fullConditions
    };
    struct Position {
        int group = 0, card = 0;
    };

    std::vector<std::vector<Card>> cards; // per group, in deck order
    std::size_t cardCount = 0;            // in all groups
    std::vector<Condition> conditions;
    std::vector<EventScript::condition> fullConditions;
    // The value types the range tests read, by slot.
    std::vector<valueDefinitions::values> slots;

    // The index of the stack's deck: the one the World kept when its deck and prototypes are
    // still the same, else a new one built from the card templates.
    static std::shared_ptr<const CardDeckIndex> of(const CardStack& stack);
    // The first position of a card in the deck, or nullptr when it is not in the deck.
    const Position* find(const platform::TemplateRef& card) const {
        auto it = firstPosition_.find(card.identity());
        return it == firstPosition_.end() ? nullptr : &it->second;
    }
    const Card* cardAt(const Position& at) const {
        return &cards[static_cast<std::size_t>(at.group)][static_cast<std::size_t>(at.card)];
    }

private:
    std::unordered_map<const void*, Position> firstPosition_;
};

} // namespace holdout
