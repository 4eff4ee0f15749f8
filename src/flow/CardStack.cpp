// Deck draw rules, count tables and the restore of the shown card.
#include "flow/CardStack.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "flow/GameStateManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/record/Record.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/TextReplacementDisplay.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

using platform::TemplateRef;

namespace {

constexpr const char* drawKey = "drawCnt";
constexpr const char* blockKey = "blockCnt";
constexpr const char* indexKey = "Cind";
// 1 from the frame in which the shown card was answered (or sent off) until the next card is
// drawn: a game left in that moment draws the next card instead of showing the answered one.
constexpr const char* answeredKey = "CardAnswered";

// The count tables are rewritten at every draw, so they are written directly as the store's
// UTF-16 text instead of through a JSON tree; the text is the record's own form:
// {"cnt":[{"drawCnt":[0,2,1]},...]}.
std::u16string countTableJson(const std::vector<CardStack::cardCount>& table) {
    std::size_t cards = 0;
    for (const auto& group : table) cards += group.drawCnt.size();
    std::string out(16 + table.size() * 16 + cards * 12, '\0');
    char* p = out.data();
    auto put = [&p](std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    };
    put("{\"cnt\":[");
    for (std::size_t g = 0; g < table.size(); ++g) {
        if (g) *p++ = ',';
        put("{\"drawCnt\":[");
        const auto& counts = table[g].drawCnt;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (i) *p++ = ',';
            p = std::to_chars(p, p + 11, counts[i]).ptr;
        }
        put("]}");
    }
    put("]}");
    return std::u16string(out.data(), p); // ASCII: one code unit a byte
}

// Reads back exactly the form countTableJson writes, as every scene start does; false for any
// other text (written by hand or by another version), which the record reader then takes.
bool readCompactTable(std::u16string_view text, std::vector<CardStack::cardCount>& table) {
    std::size_t at = 0;
    auto skip = [&](std::u16string_view literal) {
        if (text.substr(at, literal.size()) != literal) return false;
        at += literal.size();
        return true;
    };
    std::vector<CardStack::cardCount> read;
    if (!skip(u"{\"cnt\":[")) return false;
    if (skip(u"]}")) {
        table = std::move(read);
        return at == text.size();
    }
    while (true) {
        if (!skip(u"{\"drawCnt\":[")) return false;
        auto& counts = read.emplace_back().drawCnt;
        if (!skip(u"]")) {
            while (true) {
                bool negative = at < text.size() && text[at] == u'-';
                if (negative) ++at;
                std::size_t digits = 0;
                std::int64_t n = 0;
                while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && digits < 10) {
                    n = n * 10 + (text[at++] - u'0');
                    ++digits;
                }
                if (digits == 0 || digits == 10 || (digits > 1 && text[at - digits] == u'0')) return false;
                counts.push_back(static_cast<int>(negative ? -n : n));
                if (skip(u"]")) break;
                if (!skip(u",")) return false;
            }
        }
        if (!skip(u"}")) return false;
        if (skip(u"]}")) break;
        if (!skip(u",")) return false;
    }
    if (at != text.size()) return false;
    table = std::move(read);
    return true;
}

template <class Table> bool loadTable(const char* key, Table& table) {
    auto* w = platform::World::current();
    if (const std::u16string* stored = w->prefs().peekString(key); stored && readCompactTable(*stored, table.cnt))
        return true;
    std::string text = w->prefs().getStringUtf8(key);
    if (text.empty()) return false;
    std::string error;
    Table loaded;
    if (!platform::Record::fromJson(loaded, text, &error)) {
        log::warning(std::string("CardStack: the stored '") + key + "' could not be read (" + error +
                     "); the counts start at zero.");
        return false;
    }
    table = std::move(loaded);
    return true;
}

const char* notFound = "Card was not found in stack. Card index couln't be saved.";

} // namespace

// --- records --------------------------------------------------------------------------------

void CardStack::cardCategory::describe(platform::Fields<cardCategory>& f) {
    f.field("groupName", &cardCategory::groupName)
        .field("subStackCondition", &cardCategory::subStackCondition)
        .field("groupCards", &cardCategory::groupCards);
}
void CardStack::cardIndex::describe(platform::Fields<cardIndex>& f) {
    f.field("groupIndex", &cardIndex::groupIndex)
        .field("cardSubIndex", &cardIndex::cardSubIndex)
        .field("validIndex", &cardIndex::validIndex);
}
void CardStack::cardCount::describe(platform::Fields<cardCount>& f) { f.field("drawCnt", &cardCount::drawCnt); }
void CardStack::drawCnts::describe(platform::Fields<drawCnts>& f) { f.field("cnt", &drawCnts::cnt); }
void CardStack::blockCount::describe(platform::Fields<blockCount>& f) { f.field("cnt", &blockCount::cnt); }

CardStack* CardStack::instance() { return platform::World::currentInstance<CardStack>(); }

void CardStack::describe(platform::TypeBuilder<CardStack>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("allCards", &CardStack::allCards)
        .field("cardDrawCount", &CardStack::cardDrawCount)
        .field("cardBlockCount", &CardStack::cardBlockCount)
        .field("availableCards", &CardStack::availableCards)
        .field("followUpCard", &CardStack::followUpCard)
        .field("highPriorityCards", &CardStack::highPriorityCards)
        .field("spawnedCard", &CardStack::spawnedCard)
        .field("fallBackCard", &CardStack::fallBackCard)
        .field("swipe", &CardStack::swipe)
        .field("cardMoveEnabled", &CardStack::cardMoveEnabled)
        .field("anim", &CardStack::anim)
        .field("rndCard", &CardStack::rndCard)
        .field("lastCardIndex", &CardStack::lastCardIndex)
        .field("getCardIndex_result", &CardStack::getCardIndex_result)
        .field("moveBackSpeed", &CardStack::moveBackSpeed)
        .field("moveOutSpeed", &CardStack::moveOutSpeed)
        .field("moveCardDistance", &CardStack::moveCardDistance)
        .field("actMoveDistance", &CardStack::actMoveDistance)
        .field("moveBackEnabled", &CardStack::moveBackEnabled)
        .field("CardParent", &CardStack::CardParent)
        .field("moveOutMax", &CardStack::moveOutMax)
        .field("onCardSwipe", &CardStack::onCardSwipe);
    t.op("leftSwipe", &CardStack::leftSwipe)
        .op("rightSwipe", &CardStack::rightSwipe)
        .op("upSwipe", &CardStack::upSwipe)
        .op("downSwipe", &CardStack::downSwipe)
        .op("additionalChoices", &CardStack::additionalChoices)
        .op("leftSwipePreview", &CardStack::leftSwipePreview)
        .op("rightSwipePreview", &CardStack::rightSwipePreview)
        .op("upSwipePreview", &CardStack::upSwipePreview)
        .op("downSwipePreview", &CardStack::downSwipePreview)
        .op("additionalChoicesPreview", &CardStack::additionalChoicesPreview)
        .op("resetSwipePreview", &CardStack::resetSwipePreview)
        .opWith("nextCard", platform::ArgumentKind::None, [](CardStack& c, const platform::Argument&) { c.nextCard(); })
        .op("setCardMoveEnable", &CardStack::setCardMoveEnable);
    t.op("resetCardStack", &CardStack::resetCardStack)
        .op("testForDuplicateCards", &CardStack::testForDuplicateCards)
        .op("newCard", &CardStack::newCard);
}

// --- lifecycle ------------------------------------------------------------------------------

void CardStack::awake() {
    lastCardIndex = cardIndex{};
    getCardIndex_result = cardIndex{};
    rndCard = RandomElementWithPropability{};
    world()->setInstance(this);
}

void CardStack::start() {
    getCardAnimator(); // a card the scene placed
    startTask(CardMovement());
    TranslatableContent::start();
    if (!loadDrawCnt()) createAllCardCntList(cardDrawCount.cnt);
    if (!loadBlockCnt()) createAllCardCntList(cardBlockCount.cnt);
    resizeAllCardDrawCnt();
    resizeAllCardBlockCnt();
    answeredStored_ = world()->prefs().getInt(answeredKey, 0) != 0;
    loadGameCard();
    // The deck's card data is read from the templates here, while the scene starts, rather
    // than in the middle of the first choice.
    if (!deck_) indexDeck();
}

// --- card data ------------------------------------------------------------------------------

namespace {

// The last deck index built in a World, for the next load of the same scene.
struct DeckIndexCache {
    std::uint64_t prototypes = 0;
    std::vector<std::vector<std::string>> names;
    std::shared_ptr<const void> index;
};

std::vector<std::vector<std::string>> deckNames(const std::vector<CardStack::cardCategory>& groups) {
    std::vector<std::vector<std::string>> names(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const auto& card : groups[g].groupCards) names[g].push_back(card.name);
    return names;
}

bool sameDeck(const std::vector<std::vector<std::string>>& names, const std::vector<CardStack::cardCategory>& groups) {
    if (names.size() != groups.size()) return false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (names[g].size() != groups[g].groupCards.size()) return false;
        for (std::size_t s = 0; s < names[g].size(); ++s)
            if (names[g][s] != groups[g].groupCards[s].name) return false;
    }
    return true;
}

} // namespace

void CardStack::indexDeck() const {
    auto& cache = world()->state<DeckIndexCache>();
    const std::uint64_t prototypes = world()->prototypeGeneration();
    if (cache.index && cache.prototypes == prototypes && sameDeck(cache.names, allCards)) {
        deck_ = std::static_pointer_cast<const DeckIndex>(cache.index);
        return;
    }
    auto index = std::make_shared<DeckIndex>();
    index->cards.assign(allCards.size(), {});
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        const auto& cards = allCards[g].groupCards;
        index->cards[g].assign(cards.size(), DeckCard{});
        for (std::size_t s = 0; s < cards.size(); ++s) {
            if (cards[s].empty()) continue;
            platform::GameObject* prototype = world()->prototype(cards[s].name);
            const EventScript* es = prototype ? prototype->getComponent<EventScript>() : nullptr;
            DeckCard& entry = index->cards[g][s];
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
            index->firstPosition.try_emplace(cards[s].name, cardIndex{static_cast<int>(g), static_cast<int>(s), true});
        }
    }
    cache.prototypes = prototypes;
    cache.names = deckNames(allCards);
    cache.index = index;
    deck_ = std::move(index);
}

const EventScript* CardStack::cardScript(const TemplateRef& card) const {
    if (card.empty()) return nullptr;
    const DeckIndex& index = deck();
    if (auto it = index.firstPosition.find(card.name); it != index.firstPosition.end())
        return index.cards[static_cast<std::size_t>(it->second.groupIndex)]
                         [static_cast<std::size_t>(it->second.cardSubIndex)].script;
    platform::GameObject* prototype = world()->prototype(card.name); // a card outside the deck
    return prototype ? prototype->getComponent<EventScript>() : nullptr;
}

// --- the draw -------------------------------------------------------------------------------

void CardStack::destroyShownCard() {
    if (!spawnedCard) return;
    OnCardDestroy.notify();
    if (auto* card = spawnedCard.get()) card->destroy();
    spawnedCard.reset();
}

void CardStack::sortForPossibleCards() {
    // The lists are refilled at every draw: their slots are overwritten in place, so the names
    // reuse their storage, and what is left over is cut at the end.
    std::size_t available = 0, highPriority = 0;
    auto put = [](std::vector<TemplateRef>& list, std::size_t& count, const TemplateRef& card) {
        if (count < list.size()) list[count] = card;
        else list.push_back(card);
        ++count;
    };
    availableScripts_.clear();
    const DeckIndex& index = deck();
    // In order, stopping at the first condition that fails; an empty list holds (also without a
    // value registry, where any condition fails).
    const valueManager* values = valueManager::instance();
    std::optional<Condition::Batch> batch;
    if (values) batch.emplace(*values);
    auto met = [&batch](const std::vector<EventScript::condition>& list) {
        return batch ? batch->allMet(list) : list.empty();
    };
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        const cardCategory& group = allCards[g];
        if (!met(group.subStackCondition)) continue;
        for (std::size_t s = 0; s < group.groupCards.size(); ++s) {
            const DeckCard& card = index.cards[g][s];
            if (!card.script) continue;
            bool conditionsMet = true;
            for (std::uint32_t c = card.conditionsBegin; c < card.conditionsEnd && conditionsMet; ++c)
                conditionsMet = batch && (index.conditions[c].range
                                              ? batch->inRange(index.conditions[c].value, index.conditions[c].min,
                                                               index.conditions[c].max)
                                              : batch->met(*index.conditions[c].full));
            if (!conditionsMet) continue;
            int drawn = g < cardDrawCount.cnt.size() && s < cardDrawCount.cnt[g].drawCnt.size()
                            ? cardDrawCount.cnt[g].drawCnt[s] : 0;
            int blocked = g < cardBlockCount.cnt.size() && s < cardBlockCount.cnt[g].drawCnt.size()
                              ? cardBlockCount.cnt[g].drawCnt[s] : 0;
            if (blocked > 0 || drawn >= card.maxDraws || !card.drawable) continue;
            if (card.highPriority) {
                put(highPriorityCards, highPriority, group.groupCards[s]);
            } else {
                put(availableCards, available, group.groupCards[s]);
                availableScripts_.push_back(card.script);
            }
        }
    }
    availableCards.resize(available);
    highPriorityCards.resize(highPriority);
}

TemplateRef CardStack::randomStandardCard() {
    rndCard.resetElements();
    bool sorted = availableScripts_.size() == availableCards.size(); // filled by the last sort
    for (std::size_t i = 0; i < availableCards.size(); ++i) {
        const EventScript* es = sorted ? availableScripts_[i] : cardScript(availableCards[i]);
        if (es) rndCard.addElement(availableCards[i], es->cardPropability);
        else log::error("Missing 'EventScript' on card '" + availableCards[i].name + "'");
    }
    return rndCard.getRandomElement();
}

void CardStack::onEnable() {
    if (!started()) return; // start() begins the card motion
    // Being disabled stopped the frame tasks; they go on from where they were, so a card that
    // was flying out still leaves and the next one is drawn.
    startTask(CardMovement());
    if (moveOutRunning_) startTask(moveCardOut(moveOutDirection_));
    if (drawPending_) startTask(drawAfterRestart());
}

void CardStack::newCard() {
    // Once the reign has been closed (its tables reset for the next one), nothing is drawn: the
    // shown card stays until the scene reloads.
    if (reignClosed()) return;
    destroyShownCard();
    anim.reset();
    sortForPossibleCards();
    TemplateRef next;
    const char* reason = "random";
    if (availableCards.empty() && highPriorityCards.empty() && followUpCard.empty()) {
        next = fallBackCard;
        reason = "fallback";
    } else if (!followUpCard.empty()) {
        next = followUpCard; // left in place: the next result replaces or clears it
        reason = "followUp";
    } else if (!highPriorityCards.empty()) {
        int pick = world()->random().range(0, static_cast<int>(highPriorityCards.size()));
        next = highPriorityCards[static_cast<std::size_t>(pick)];
        highPriorityCards.erase(highPriorityCards.begin() + pick);
        reason = "highPriority";
    } else {
        next = randomStandardCard();
    }
    if (next.empty()) {
        log::error("CardStack: nothing can be drawn and no fallback card is set; no card is shown.");
        return;
    }
    if (platform::GameObject* card = spawnCard(next); card && world()->tracing())
        world()->trace("cardSpawned", platform::Json{{"card", next.name},
                                                     {"group", lastCardIndex.groupIndex},
                                                     {"index", lastCardIndex.cardSubIndex},
                                                     {"inDeck", lastCardIndex.validIndex},
                                                     {"reason", reason}});
}

platform::GameObject* CardStack::spawnCard(const TemplateRef& card) {
    platform::GameObject* instance = world()->instantiate(card.name, CardParent.get());
    if (!instance) return nullptr;
    spawnedCard.reset(instance);
    addDrawCnt(card);
    addBlockCnt(card);
    decrementBlockCounts();
    lastCardIndex = getCardIndex(card);
    saveCardIndex();
    storeAnswered(false);
    placeSpawned(instance);
    return instance;
}

void CardStack::placeSpawned(platform::GameObject* card) {
    getCardAnimator();
    card->transform.scale = {1, 1, 1};
    actMoveDistance = {0, 0};
}

// --- choice dispatch ------------------------------------------------------------------------

EventScript* CardStack::shownScript() const {
    platform::GameObject* card = spawnedCard.get();
    return card ? card->getComponent<EventScript>() : nullptr;
}

bool CardStack::acceptsInput() const {
    // Choices and previews wait while a move-out runs, until the next card is drawn: a second
    // choice would apply the shown card's result again. A reign that has ended takes none.
    return cardMoveEnabled && !moveOutRunning_ && !drawPending_ && !reignClosed();
}

void CardStack::storeAnswered(bool answered) {
    if (answered == answeredStored_) return;
    world()->prefs().setInt(answeredKey, answered ? 1 : 0);
    answeredStored_ = answered;
}

bool CardStack::reignClosed() const {
    const GameStateManager* state = GameStateManager::instance();
    return state && state->reignClosed();
}

void CardStack::choose(E_moveOutDirection direction) {
    if (!acceptsInput()) return;
    EventScript* es = shownScript();
    bool vertical = direction == E_moveOutDirection::up || direction == E_moveOutDirection::down;
    if (vertical && (!es || es->swipeType != EventScript::E_SwipeType::FourDirection)) return;
    if (!es) log::error("Event script missing on card");
    else if (direction == E_moveOutDirection::left) es->onLeftSwipe();
    else if (direction == E_moveOutDirection::right) es->onRightSwipe();
    else if (direction == E_moveOutDirection::up) es->onUpSwipe();
    else es->onDownSwipe();
    // Stored with the frame of the answer, also when nothing moves the card out now; a reign
    // that this answer ended has reset the deck for the next one.
    if (!reignClosed()) storeAnswered(true);
    onCardSwipe.invoke();
    nextCard(direction);
}

void CardStack::leftSwipe() { choose(E_moveOutDirection::left); }
void CardStack::rightSwipe() { choose(E_moveOutDirection::right); }
void CardStack::upSwipe() { choose(E_moveOutDirection::up); }
void CardStack::downSwipe() { choose(E_moveOutDirection::down); }

void CardStack::additionalChoices(int choiceNr) {
    if (!acceptsInput()) return;
    bool ok = false;
    if (EventScript* es = shownScript()) ok = es->ExecuteAddtionalChoices(choiceNr);
    else log::error("Event script missing on card");
    if (ok && !reignClosed()) storeAnswered(true);
    onCardSwipe.invoke();
    if (ok) nextCard(E_moveOutDirection::none);
}

void CardStack::preview(E_moveOutDirection direction) {
    if (!acceptsInput()) return;
    EventScript* es = shownScript();
    bool vertical = direction == E_moveOutDirection::up || direction == E_moveOutDirection::down;
    if (vertical && (!es || es->swipeType != EventScript::E_SwipeType::FourDirection)) return;
    if (!es) return log::error("Event script missing on card");
    switch (direction) {
    case E_moveOutDirection::left: es->onLeftSpwipePreview(); break;
    case E_moveOutDirection::right: es->onRightSpwipePreview(); break;
    case E_moveOutDirection::up: es->onUpSpwipePreview(); break;
    case E_moveOutDirection::down: es->onDownSpwipePreview(); break;
    case E_moveOutDirection::none: break;
    }
}

void CardStack::leftSwipePreview() { preview(E_moveOutDirection::left); }
void CardStack::rightSwipePreview() { preview(E_moveOutDirection::right); }
void CardStack::upSwipePreview() { preview(E_moveOutDirection::up); }
void CardStack::downSwipePreview() { preview(E_moveOutDirection::down); }

void CardStack::additionalChoicesPreview(int choiceNr) {
    if (!acceptsInput()) return;
    if (EventScript* es = shownScript()) es->PreviewAddtionalChoices(choiceNr);
    else log::error("Event script missing on card");
}

void CardStack::resetSwipePreview() {
    // Unlike choices and previews, a reset also passes during a move-out: the swipe resets in
    // the frame of the choice, and the values must not go on showing the previews of a card
    // that is leaving.
    if (EventScript* es = shownScript()) es->onSwipePreviewReset();
    else log::error("Event script missing on card");
}

void CardStack::nextCard() { nextCard(E_moveOutDirection::none); }

void CardStack::nextCard(E_moveOutDirection direction) {
    if (!cardMoveEnabled || moveOutRunning_ || drawPending_ || reignClosed()) return;
    storeAnswered(true); // the card leaves: it is not shown again after a restart
    moveOutDirection_ = direction;
    startTask(moveCardOut(direction));
}

void CardStack::setCardMoveEnable(bool enable) { cardMoveEnabled = enable; }

bool CardStack::getCardMoveEnabled() const { return cardMoveEnabled; }

// --- card motion ----------------------------------------------------------------------------

void CardStack::getCardAnimator() {
    platform::GameObject* card = spawnedCard.get();
    anim.reset(card ? card->getComponentInChildren<platform::Animator>(true) : nullptr);
}

void CardStack::showOffset(const EventScript* es) {
    platform::Animator* a = anim.get();
    if (!a) return;
    a->setFloat("CardPos", actMoveDistance.x);
    if (es && es->swipeType == EventScript::E_SwipeType::FourDirection) a->setFloat("CardPosY", actMoveDistance.y);
}

float CardStack::frameStep(float speed) const {
    return speed * world()->time().deltaTime() * static_cast<float>(world()->input().screenWidth());
}

platform::Task CardStack::CardMovement() {
    co_await platform::nextFrame();
    while (true) {
        if (anim && moveBackEnabled) {
            platform::Vector2 f{0, 0};
            Swipe* input = swipe.get();
            if (cardMoveEnabled && input) f = input->getScaledSwipeVector();
            moveCardDistance = f;
            bool held = input && (input->pressed || input->idleConfig.idleActive);
            if (held) {
                actMoveDistance = f;
            } else if (std::fabs(actMoveDistance.x) > std::fabs(f.x) + 0.1f) {
                // Released away from the finger: back toward the centre, one step a frame.
                float step = frameStep(moveBackSpeed);
                auto toward0 = [step](float v) { return v > 0 ? std::max(0.0f, v - step) : std::min(0.0f, v + step); };
                actMoveDistance = {toward0(actMoveDistance.x), toward0(actMoveDistance.y)};
            } else {
                actMoveDistance = f;
            }
            showOffset(shownScript());
        }
        co_await platform::nextFrame();
    }
}

platform::Task CardStack::moveCardOut(E_moveOutDirection direction) {
    platform::Handle<EventScript> es(shownScript());
    moveBackEnabled = false;
    moveOutRunning_ = true;
    while (true) {
        // Without an animation controller the card never travels: it is replaced at once.
        if (actMoveDistance.length() > moveOutMax || !anim) {
            if (world()->tracing())
                world()->trace("cardMovedOut", platform::Json{{"direction", std::string(platform::enumName(direction))}});
            moveOutRunning_ = false;
            newCard();
            moveBackEnabled = true;
            co_return;
        }
        float step = frameStep(moveOutSpeed);
        float t = std::min(step, 1.0f);
        platform::Vector2& d = actMoveDistance;
        switch (direction) {
        case E_moveOutDirection::none: d.x = d.x > 0 ? d.x + step : d.x - step; break;
        case E_moveOutDirection::left: d = {d.x - step, d.y * (1 - t)}; break;
        case E_moveOutDirection::right: d = {d.x + step, d.y * (1 - t)}; break;
        case E_moveOutDirection::up: d = {d.x * (1 - t), d.y + step}; break;
        case E_moveOutDirection::down: d = {d.x * (1 - t), d.y - step}; break;
        }
        if (es) {
            showOffset(es.get());
        } else {
            es.reset(shownScript()); // looked up again; no vertical pose in this step
            showOffset(nullptr);
        }
        moveBackEnabled = false;
        co_await platform::nextFrame();
    }
}

// --- restore of the shown card --------------------------------------------------------------

void CardStack::loadGameCard() {
    lastCardIndex = getCardIndex();
    GameStateManager* state = GameStateManager::instance();
    bool running = state && state->gamestate == GameStateManager::Gamestate::gameActive;
    if (running && answeredStored_) {
        // The game was left after the shown card's answer had been applied: the next card comes
        // in its place. It is drawn a frame later, when every value has registered (values
        // register before their first frame, as this stack starts now).
        drawPending_ = true;
        startTask(drawAfterRestart());
        return;
    }
    if (lastCardIndex.groupIndex < 0 ||
        lastCardIndex.groupIndex >= static_cast<int>(allCards.size()))
        return;
    if (!running) return;
    destroyShownCard();
    // A position saved for a card outside the deck (validIndex false) restores the fallback card
    // rather than whatever sits at group 0, card 0.
    TemplateRef card = cardIndexValid(lastCardIndex) && lastCardIndex.validIndex
                           ? allCards[static_cast<std::size_t>(lastCardIndex.groupIndex)]
                                 .groupCards[static_cast<std::size_t>(lastCardIndex.cardSubIndex)]
                           : fallBackCard;
    if (card.empty()) {
        log::error("CardStack: the saved card cannot be restored and no fallback card is set; no card is shown.");
        return;
    }
    platform::GameObject* instance = world()->instantiate(card.name, CardParent.get());
    if (!instance) return;
    spawnedCard.reset(instance);
    placeSpawned(instance);
    if (world()->tracing())
        world()->trace("cardSpawned", platform::Json{{"card", card.name},
                                                     {"group", lastCardIndex.groupIndex},
                                                     {"index", lastCardIndex.cardSubIndex},
                                                     {"inDeck", lastCardIndex.validIndex},
                                                     {"reason", "restore"}});
}

platform::Task CardStack::drawAfterRestart() {
    co_await platform::nextFrame();
    drawPending_ = false;
    newCard();
}

CardStack::cardIndex CardStack::getCardIndex() {
    std::string text = world()->prefs().getStringUtf8(indexKey);
    if (!text.empty()) {
        std::string error;
        if (!platform::Record::fromJson(lastCardIndex, text, &error))
            log::warning("CardStack: the stored 'Cind' could not be read (" + error + ").");
    }
    return lastCardIndex;
}

CardStack::cardIndex CardStack::getCardIndex(const TemplateRef& card) {
    const DeckIndex& index = deck();
    auto it = index.firstPosition.find(card.name);
    getCardIndex_result = it == index.firstPosition.end() ? cardIndex{0, 0, false} : it->second;
    return getCardIndex_result;
}

bool CardStack::cardIndexValid(const cardIndex& index) const {
    if (index.groupIndex < 0 || index.groupIndex >= static_cast<int>(allCards.size())) return false;
    const auto& group = allCards[static_cast<std::size_t>(index.groupIndex)];
    return index.cardSubIndex >= 0 && index.cardSubIndex < static_cast<int>(group.groupCards.size());
}

// --- count tables ---------------------------------------------------------------------------

void CardStack::createAllCardCntList(std::vector<cardCount>& table) const {
    table.assign(allCards.size(), cardCount{});
    for (std::size_t g = 0; g < allCards.size(); ++g) table[g].drawCnt.assign(allCards[g].groupCards.size(), 0);
}

void CardStack::copyAllCardCntList(const std::vector<cardCount>& source, std::vector<cardCount>& target) const {
    for (std::size_t g = 0; g < source.size() && g < target.size(); ++g) {
        std::size_t n = std::min(source[g].drawCnt.size(), target[g].drawCnt.size());
        std::copy_n(source[g].drawCnt.begin(), n, target[g].drawCnt.begin());
    }
}

bool CardStack::shapedLikeDeck(const std::vector<cardCount>& table) const {
    if (table.size() != allCards.size()) return false;
    for (std::size_t g = 0; g < table.size(); ++g)
        if (table[g].drawCnt.size() != allCards[g].groupCards.size()) return false;
    return true;
}

void CardStack::resizeAllCardDrawCnt() {
    if (shapedLikeDeck(cardDrawCount.cnt)) return;
    std::vector<cardCount> reshaped;
    createAllCardCntList(reshaped);
    copyAllCardCntList(cardDrawCount.cnt, reshaped);
    cardDrawCount.cnt = std::move(reshaped);
    saveDrawCnt();
}

void CardStack::resizeAllCardBlockCnt() {
    if (shapedLikeDeck(cardBlockCount.cnt)) return;
    std::vector<cardCount> reshaped;
    createAllCardCntList(reshaped);
    copyAllCardCntList(cardBlockCount.cnt, reshaped);
    cardBlockCount.cnt = std::move(reshaped);
    saveBlockCnt();
}

void CardStack::addDrawCnt(const TemplateRef& card) {
    cardIndex at = getCardIndex(card);
    if (!at.validIndex) {
        log::error(notFound);
        return;
    }
    int& count = cardDrawCount.cnt[static_cast<std::size_t>(at.groupIndex)].drawCnt[static_cast<std::size_t>(at.cardSubIndex)];
    count += 1;
    saveDrawCnt();
    if (world()->tracing())
        world()->trace("drawCount", platform::Json{{"card", card.name}, {"group", at.groupIndex},
                                                   {"index", at.cardSubIndex}, {"count", count}});
}

void CardStack::addBlockCnt(const TemplateRef& card) {
    const EventScript* es = cardScript(card);
    if (!es || es->redrawBlockCnt == 0) return;
    cardIndex at = getCardIndex(card);
    if (!at.validIndex) {
        log::error(notFound);
        return;
    }
    cardBlockCount.cnt[static_cast<std::size_t>(at.groupIndex)].drawCnt[static_cast<std::size_t>(at.cardSubIndex)] =
        es->redrawBlockCnt;
    saveBlockCnt();
    if (world()->tracing())
        world()->trace("blockCount", platform::Json{{"card", card.name}, {"group", at.groupIndex},
                                                    {"index", at.cardSubIndex}, {"count", es->redrawBlockCnt}});
}

void CardStack::decrementBlockCounts() {
    bool tracing = world()->tracing(), changed = false, rewritten = false;
    platform::Json blocked = tracing ? platform::Json::array() : platform::Json();
    for (std::size_t g = 0; g < cardBlockCount.cnt.size(); ++g)
        for (std::size_t s = 0; s < cardBlockCount.cnt[g].drawCnt.size(); ++s) {
            int& b = cardBlockCount.cnt[g].drawCnt[s];
            if (b <= 0) {
                rewritten |= b < 0;
                b = 0;
                continue;
            }
            changed = true;
            if (--b > 0 && tracing) blocked.push_back(platform::Json{{"group", g}, {"index", s}, {"count", b}});
        }
    // Mostly nothing is blocked: the stored table is then already the one in memory.
    if (changed || rewritten || cardBlockCount.cnt != savedBlockTable_ || !world()->prefs().hasKey(blockKey))
        saveBlockCnt();
    // The cards still blocked after this draw, whenever a block count went down.
    if (tracing && changed) world()->trace("blockCounts", platform::Json{{"blocked", std::move(blocked)}});
}

bool CardStack::loadDrawCnt() { return loadTable(drawKey, cardDrawCount); }
bool CardStack::loadBlockCnt() { return loadTable(blockKey, cardBlockCount); }

void CardStack::saveDrawCnt() {
    world()->prefs().setString(drawKey, countTableJson(cardDrawCount.cnt));
}

void CardStack::saveBlockCnt() {
    world()->prefs().setString(blockKey, countTableJson(cardBlockCount.cnt));
    savedBlockTable_ = cardBlockCount.cnt;
}

void CardStack::saveCardIndex() {
    // Written at every draw: the record's text, {"groupIndex":1,"cardSubIndex":0,"validIndex":true},
    // composed directly.
    std::string text = "{\"groupIndex\":" + std::to_string(lastCardIndex.groupIndex) +
                       ",\"cardSubIndex\":" + std::to_string(lastCardIndex.cardSubIndex) +
                       ",\"validIndex\":" + (lastCardIndex.validIndex ? "true}" : "false}");
    world()->prefs().setString(indexKey, std::u16string(text.begin(), text.end()));
}

void CardStack::resetCardStack() {
    createAllCardCntList(cardDrawCount.cnt);
    createAllCardCntList(cardBlockCount.cnt);
    saveDrawCnt();
    saveBlockCnt();
    lastCardIndex.groupIndex = -1;
    lastCardIndex.cardSubIndex = -1;
    saveCardIndex();
    storeAnswered(false);
}

// --- designer tools -------------------------------------------------------------------------

void CardStack::testForDuplicateCards() {
    int duplicates = 0;
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        for (std::size_t s = 0; s < allCards[g].groupCards.size(); ++s) {
            const TemplateRef& card = allCards[g].groupCards[s];
            if (card.empty()) {
                log::warning("Element of 'allCards' (group index: " + std::to_string(g) + ", sub index: " +
                             std::to_string(s) + ") in group '" + allCards[g].groupName +
                             "': Prefab/Gameobject is missing");
                continue;
            }
            for (std::size_t g2 = 0; g2 < allCards.size(); ++g2)
                for (std::size_t s2 = 0; s2 < allCards[g2].groupCards.size(); ++s2) {
                    if ((g2 == g && s2 == s) || allCards[g2].groupCards[s2] != card) continue;
                    log::warning("Duplicate of card '" + card.name + "' in group '" + allCards[g].groupName +
                                 "' found (group index: " + std::to_string(g) + ", sub index: " + std::to_string(s) +
                                 "): in group '" + allCards[g2].groupName + "' (group index: " +
                                 std::to_string(g2) + ", sub index: " + std::to_string(s2) + ")");
                    ++duplicates;
                }
        }
    }
    if (duplicates > 0)
        log::error(std::to_string(duplicates) +
                   " duplicate cards in 'allCards' found. Counting of cards and load/save of actual card could fail.");
    else
        log::info("No duplicate cards in 'allCards' found.");
}

std::vector<std::string> CardStack::getTranslatableTerms() const {
    std::vector<std::string> terms;
    // Every text a card shows: the six main texts, the extra (button) texts, the texts of its
    // results and despawn changes, and the text displays anywhere on it.
    auto cardTerms = [&](const EventScript* es, const platform::GameObject* card) {
        if (es) {
            for (auto& text : es->textFields.getCsvData())
                terms.push_back(std::move(text));
            for (const auto& extra : es->textFields.additionalTexts)
                terms.push_back(extra.textContent);
            for (auto& t : es->Results.GetTranslatableContent())
                terms.push_back(std::move(t));
            for (const auto& extra : es->changeExtrasOnCardDespawn)
                for (auto& t : extra.GetTranslatableContent())
                    terms.push_back(std::move(t));
        }
        if (card)
            for (const TextReplacementDisplay* display :
                 card->getComponentsInChildren<TextReplacementDisplay>(true))
                for (auto& t : display->getTranslatableTerms())
                    terms.push_back(std::move(t));
    };
    auto templateTerms = [&](const TemplateRef& card) {
        if (!card.empty()) cardTerms(cardScript(card), world()->prototype(card.name));
    };
    for (const auto& group : allCards)
        for (const auto& card : group.groupCards)
            templateTerms(card);
    templateTerms(fallBackCard);
    if (const platform::GameObject* shown = spawnedCard.get())
        cardTerms(shown->getComponent<EventScript>(), shown);
    return terms;
}

} // namespace holdout
