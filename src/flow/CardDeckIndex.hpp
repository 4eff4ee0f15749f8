// What a draw reads of each card of a deck, kept together in deck order (a draw is bound by
// memory reads, not by the tests): the card's data, its draw fields, where its conditions sit
// in the index's conditions, and each card's first position. Built once from the card
// templates' designer data and kept by the World for the next load of the same scene (each
// reign reloads it), since the deck is designer data that stays as it was loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/EventScript.hpp"

namespace holdout {

class CardStack;

class CardDeckIndex {
public:
    struct Card {
        const EventScript* script = nullptr; // the template's designer data; nullptr without one
        bool highPriority = false;
        bool drawable = false;
        int maxDraws = 0;
        std::uint32_t conditionsBegin = 0, conditionsEnd = 0;
    };
    // A card's condition as the draw tests it: the common range test on one value in a few
    // bytes (a large deck's conditions then stay in cache), the full record for the others.
    struct Condition {
        const EventScript::condition* full = nullptr;
        valueDefinitions::values value = valueDefinitions::values::name;
        float min = 0, max = 0;
        bool range = false;
    };
    struct Position {
        int group = 0, card = 0;
    };

    std::vector<std::vector<Card>> cards; // per group, in deck order
    std::vector<Condition> conditions;
    std::unordered_map<std::string, Position> firstPosition;

    // The index of the stack's deck: the one the World kept when its deck and prototypes are
    // still the same, else a new one built from the card templates.
    static std::shared_ptr<const CardDeckIndex> of(const CardStack& stack);
    // The first position of a card in the deck, or nullptr when it is not in the deck.
    const Position* find(const std::string& name) const {
        auto it = firstPosition.find(name);
        return it == firstPosition.end() ? nullptr : &it->second;
    }
};

} // namespace holdout
