// Deck index: built from the card templates' designer data and remembered per World with the
// deck's cards, so the next load of the same scene finds it again.
#include "flow/CardDeckIndex.hpp"

#include <algorithm>

#include "flow/CardStack.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

using Cards = std::vector<std::vector<platform::TemplateRef>>;

// The last deck index built in a World, for the next load of the same scene.
struct DeckIndexCache {
    std::uint64_t prototypes = 0;
    Cards cards;
    std::shared_ptr<const CardDeckIndex> index;
};

Cards deckCards(const std::vector<CardStack::cardCategory>& groups) {
    Cards cards(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        cards[g] = groups[g].groupCards;
    return cards;
}

bool sameDeck(const Cards& cards, const std::vector<CardStack::cardCategory>& groups) {
    if (cards.size() != groups.size()) return false;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (cards[g] != groups[g].groupCards) return false;
    return true;
}

// The slot of the draw's values that holds `value`, added when new.
std::uint32_t slotOf(CardDeckIndex& index, valueDefinitions::values value) {
    auto slot = std::find(index.slots.begin(), index.slots.end(), value);
    if (slot == index.slots.end()) slot = index.slots.insert(slot, value);
    return static_cast<std::uint32_t>(slot - index.slots.begin());
}

// The draw fields and conditions of one card: up to inlineRanges range tests inline, any other
// list appended to the index's conditions.
void indexCard(CardDeckIndex& index, CardDeckIndex::Card& card, const EventScript& es) {
    card.script = true;
    card.highPriority = es.isHighPriorityCard;
    card.drawable = es.isDrawable;
    card.maxDraws = es.maxDraws;
    card.redrawBlockCnt = es.redrawBlockCnt;
    card.weight = es.cardPropability;
    auto range = [&index](const EventScript::condition& c) {
        return CardDeckIndex::Range{c.valueMin, c.valueMax, slotOf(index, c.value)};
    };
    auto isRange = [](const EventScript::condition& c) {
        return c.type == EventScript::E_ConditionType::standard;
    };
    card.inlined = es.conditions.size() <= CardDeckIndex::inlineRanges &&
                   std::all_of(es.conditions.begin(), es.conditions.end(), isRange);
    if (card.inlined) {
        for (const EventScript::condition& c : es.conditions)
            card.range[card.ranges++] = range(c);
        return;
    }
    card.conditionsBegin = static_cast<std::uint32_t>(index.conditions.size());
    for (const EventScript::condition& c : es.conditions) {
        CardDeckIndex::Condition entry;
        if (isRange(c)) {
            entry.range = range(c);
        } else {
            entry.full = static_cast<std::int32_t>(index.fullConditions.size());
            index.fullConditions.push_back(c);
        }
        index.conditions.push_back(entry);
    }
    card.conditionsEnd = static_cast<std::uint32_t>(index.conditions.size());
}

} // namespace

std::shared_ptr<const CardDeckIndex> CardDeckIndex::of(const CardStack& stack) {
    platform::World& world = *stack.world();
    const auto& allCards = stack.allCards;
    auto& cache = world.state<DeckIndexCache>();
    const std::uint64_t prototypes = world.prototypeGeneration();
    if (cache.index && cache.prototypes == prototypes && sameDeck(cache.cards, allCards))
        return cache.index;
    auto index = std::make_shared<CardDeckIndex>();
    index->cards.assign(allCards.size(), {});
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        const auto& cards = allCards[g].groupCards;
        index->cards[g].assign(cards.size(), Card{});
        index->cardCount += cards.size();
        for (std::size_t s = 0; s < cards.size(); ++s) {
            Card& entry = index->cards[g][s];
            entry.ref = cards[s];
            if (cards[s].empty()) continue;
            platform::GameObject* prototype = world.prototype(cards[s].name());
            if (const EventScript* es =
                    prototype ? prototype->getComponent<EventScript>() : nullptr)
                indexCard(*index, entry, *es);
            index->firstPosition_.try_emplace(cards[s].identity(),
                                              Position{static_cast<int>(g), static_cast<int>(s)});
        }
    }
    cache.prototypes = prototypes;
    cache.cards = deckCards(allCards);
    cache.index = index;
    return index;
}

} // namespace holdout
