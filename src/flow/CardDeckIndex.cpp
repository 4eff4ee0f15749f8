// Deck index: the positions of the deck's cards at once, their draw fields read from the card
// templates' files (the `extends` chain as written, without merging or building them), and the
// index remembered per World with the deck's cards, so the next load of the same scene finds it.
#include "flow/CardDeckIndex.hpp"

#include <algorithm>
#include <iterator>

#include "flow/CardStack.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

using Cards = std::vector<std::vector<platform::TemplateRef>>;

// The last deck index made in a World, for the next load of the same scene.
struct DeckIndexCache {
    std::uint64_t contentGeneration = 0; // the templates it was read from, until a reload
    Cards cards;
    std::shared_ptr<CardDeckIndex> index;
};

bool sameDeck(const Cards& cards, const std::vector<CardStack::cardCategory>& groups) {
    if (cards.size() != groups.size()) return false;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (cards[g] != groups[g].groupCards) return false;
    return true;
}

// The fields of EventScript that the draw reads.
constexpr const char* drawFields[] = {"isHighPriorityCard", "isDrawable",     "cardPropability",
                                      "maxDraws",           "redrawBlockCnt", "conditions"};
constexpr std::size_t drawFieldCount = std::size(drawFields);

bool isEventScript(const platform::Json& component) {
    if (!component.is_object()) return false;
    auto type = component.find("type");
    return type != component.end() && type->is_string() &&
           type->get_ref<const std::string&>() == "EventScript";
}

// What the merged template's first EventScript holds in each draw field, found in the files of
// its chain (base first) as merging them would: a later file's "components" list merges its
// first EventScript into the first one so far, anything else in its place replaces the list;
// the draw fields are values and lists, which a later file replaces whole. Whether there is an
// EventScript at all.
bool drawFieldValues(const std::vector<const platform::Json*>& chain,
                     const platform::Json* (&values)[drawFieldCount]) {
    bool found = false;
    for (const platform::Json* file : chain) {
        auto components = file->find("components");
        if (components == file->end()) continue;
        if (!components->is_array()) {
            found = false;
            std::fill(std::begin(values), std::end(values), nullptr);
            continue;
        }
        auto script = std::find_if(components->begin(), components->end(), isEventScript);
        if (script == components->end()) continue;
        found = true;
        for (std::size_t f = 0; f < drawFieldCount; ++f)
            if (auto it = script->find(drawFields[f]); it != script->end()) values[f] = &*it;
    }
    return found;
}

} // namespace

std::shared_ptr<CardDeckIndex> CardDeckIndex::of(const CardStack& stack) {
    platform::World& world = *stack.world();
    const auto& allCards = stack.allCards;
    auto& cache = world.state<DeckIndexCache>();
    if (cache.index && cache.contentGeneration == world.contentGeneration() && sameDeck(cache.cards, allCards))
        return cache.index;
    cache.contentGeneration = world.contentGeneration();
    auto index = std::make_shared<CardDeckIndex>();
    index->cards.assign(allCards.size(), {});
    cache.cards.assign(allCards.size(), {});
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        const auto& cards = allCards[g].groupCards;
        cache.cards[g] = cards;
        index->cards[g].assign(cards.size(), Card{});
        index->cardCount += cards.size();
        for (std::size_t s = 0; s < cards.size(); ++s) {
            index->cards[g][s].ref = cards[s];
            if (!cards[s].empty())
                index->firstPosition_.try_emplace(
                    cards[s].identity(), Position{static_cast<int>(g), static_cast<int>(s)});
        }
    }
    cache.index = index;
    return index;
}

void CardDeckIndex::read(platform::World& world, std::size_t budget) {
    for (std::size_t done = 0; !complete() && (budget == 0 || done < budget); ++done) {
        std::vector<Card>& group = cards[nextGroup_];
        if (nextCard_ < group.size()) readCard(world, group[nextCard_]);
        if (++nextCard_ >= group.size()) {
            nextCard_ = 0;
            // Past empty groups at once, so an index whose last cards are read is complete.
            do
                ++nextGroup_;
            while (nextGroup_ < cards.size() && cards[nextGroup_].empty());
        }
    }
}

void CardDeckIndex::readCard(platform::World& world, Card& card) {
    if (card.ref.empty()) return;
    // A card placed twice is read once: its later places copy the first.
    const Position* first = find(card.ref);
    if (const Card* earlier = cardAt(*first); earlier != &card) {
        platform::TemplateRef ref = card.ref;
        card = *earlier;
        card.ref = ref;
        return;
    }
    std::vector<const platform::Json*> chain;
    platform::Json leaf;
    std::string error;
    if (!world.assets().templateChain(card.ref.name(), chain, leaf, &error)) {
        log::error("Template '" + card.ref.name() + "' could not be read: " + error);
        return; // left out of the draw
    }
    const platform::Json* values[drawFieldCount] = {};
    if (!drawFieldValues(chain, values)) return; // no EventScript: never a candidate
    // Read with EventScript's own fields, into one that starts at its defaults, as building the
    // template would. A value with something to report is reported when the card is built.
    static const platform::ComponentType* type =
        platform::TypeRegistry::global().find("EventScript");
    EventScript es;
    platform::LoadContext ctx(world.assets().resolve("templates/" + card.ref.name() + ".json"),
                              &world);
    ctx.setLogging(false);
    for (std::size_t f = 0; f < drawFieldCount; ++f)
        if (values[f])
            if (const platform::Field* field = type ? type->fields().find(drawFields[f]) : nullptr)
                type->fields().read(*field, es, *values[f], ctx);

    card.script = true;
    card.drawLimit = es.isDrawable ? es.maxDraws : std::numeric_limits<std::int32_t>::min();
    card.highPriority = es.isHighPriorityCard;
    card.drawable = es.isDrawable;
    card.maxDraws = es.maxDraws;
    card.redrawBlockCnt = es.redrawBlockCnt;
    card.weight = es.cardPropability;
    auto isRange = [](const EventScript::condition& c) {
        return c.type == EventScript::E_ConditionType::standard;
    };
    auto range = [this](const EventScript::condition& c) {
        return Range{c.valueMin, c.valueMax, slotOf(c.value)};
    };
    card.inlined = es.conditions.size() <= inlineRanges &&
                   std::all_of(es.conditions.begin(), es.conditions.end(), isRange);
    if (card.inlined) {
        for (const EventScript::condition& c : es.conditions)
            card.range[card.ranges++] = range(c);
        return;
    }
    card.conditionsBegin = static_cast<std::uint32_t>(conditions.size());
    for (EventScript::condition& c : es.conditions) {
        Condition entry;
        if (isRange(c)) {
            entry.range = range(c);
        } else {
            entry.full = static_cast<std::int32_t>(fullConditions.size());
            fullConditions.push_back(std::move(c));
        }
        conditions.push_back(entry);
    }
    card.conditionsEnd = static_cast<std::uint32_t>(conditions.size());
}

std::uint32_t CardDeckIndex::slotOf(valueDefinitions::values value) {
    auto slot = std::find(slots.begin() + 1, slots.end(), value);
    if (slot == slots.end()) slot = slots.insert(slot, value);
    return static_cast<std::uint32_t>(slot - slots.begin());
}

} // namespace holdout
