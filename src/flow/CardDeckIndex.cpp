// Deck index: built from the card templates' prototypes and remembered per World with the
// deck's card names, so the next load of the same scene finds it again.
#include "flow/CardDeckIndex.hpp"

#include "flow/CardStack.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

using Names = std::vector<std::vector<std::string>>;

// The last deck index built in a World, for the next load of the same scene.
struct DeckIndexCache {
    std::uint64_t prototypes = 0;
    Names names;
    std::shared_ptr<const CardDeckIndex> index;
};

Names deckNames(const std::vector<CardStack::cardCategory>& groups) {
    Names names(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const auto& card : groups[g].groupCards)
            names[g].push_back(card.name);
    return names;
}

bool sameDeck(const Names& names, const std::vector<CardStack::cardCategory>& groups) {
    if (names.size() != groups.size()) return false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (names[g].size() != groups[g].groupCards.size()) return false;
        for (std::size_t s = 0; s < names[g].size(); ++s)
            if (names[g][s] != groups[g].groupCards[s].name) return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const CardDeckIndex> CardDeckIndex::of(const CardStack& stack) {
    platform::World& world = *stack.world();
    const auto& allCards = stack.allCards;
    auto& cache = world.state<DeckIndexCache>();
    const std::uint64_t prototypes = world.prototypeGeneration();
    if (cache.index && cache.prototypes == prototypes && sameDeck(cache.names, allCards))
        return cache.index;
    auto index = std::make_shared<CardDeckIndex>();
    index->cards.assign(allCards.size(), {});
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        const auto& cards = allCards[g].groupCards;
        index->cards[g].assign(cards.size(), Card{});
        for (std::size_t s = 0; s < cards.size(); ++s) {
            if (cards[s].empty()) continue;
            platform::GameObject* prototype = world.prototype(cards[s].name);
            const EventScript* es = prototype ? prototype->getComponent<EventScript>() : nullptr;
            Card& entry = index->cards[g][s];
            entry.script = es;
            if (es) {
                entry.highPriority = es->isHighPriorityCard;
                entry.drawable = es->isDrawable;
                entry.maxDraws = es->maxDraws;
                entry.conditionsBegin = static_cast<std::uint32_t>(index->conditions.size());
                for (const EventScript::condition& c : es->conditions) {
                    bool range = c.type == EventScript::E_ConditionType::standard;
                    index->conditions.push_back({&c, c.value, c.valueMin, c.valueMax, range});
                }
                entry.conditionsEnd = static_cast<std::uint32_t>(index->conditions.size());
            }
            index->firstPosition.try_emplace(cards[s].name,
                                             Position{static_cast<int>(g), static_cast<int>(s)});
        }
    }
    cache.prototypes = prototypes;
    cache.names = deckNames(allCards);
    cache.index = index;
    return index;
}

} // namespace holdout
