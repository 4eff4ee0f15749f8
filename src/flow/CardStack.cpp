// The deck's draw rules and choice dispatch: start-up, candidates, the weighted pick, the spawn
// with its counts and saved position, the restore of the shown card, the forwarding of choices
// and previews to the shown card, and the designer tools. Card motion: CardStackMotion.cpp.
#include "flow/CardStack.hpp"

#include <algorithm>
#include <limits>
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
void CardStack::drawCnts::describe(platform::Fields<drawCnts>& f) {
    f.field("cnt", &CardCountTable::cnt);
}
void CardStack::blockCount::describe(platform::Fields<blockCount>& f) {
    f.field("cnt", &CardCountTable::cnt);
}

CardStack* CardStack::instance() {
    return platform::World::currentInstance<CardStack>();
}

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
        .opWith("nextCard", platform::ArgumentKind::None,
                [](CardStack& c, const platform::Argument&) { c.nextCard(); })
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
    // The cards' draw rules are read in the frames after the start, while the first card is
    // shown, rather than all before it or in the middle of the first choice.
    if (!deckPositions().complete()) startTask(readDeck());
}

platform::Task CardStack::readDeck() {
    while (!deck_->complete()) {
        co_await platform::nextFrame();
        deck_->read(*world(), CardDeckIndex::cardsPerFrame);
    }
}

// --- card data ------------------------------------------------------------------------------

const CardDeckIndex::Card* CardStack::deckCard(const TemplateRef& card) const {
    const CardDeckIndex& index = deck();
    const CardDeckIndex::Position* at = index.find(card);
    return at ? index.cardAt(*at) : nullptr;
}

const EventScript* CardStack::cardScript(const TemplateRef& card) const {
    if (card.empty()) return nullptr;
    platform::GameObject* prototype = world()->prototype(card.name());
    return prototype ? prototype->getComponent<EventScript>() : nullptr;
}

// --- the draw -------------------------------------------------------------------------------

std::string CardStack::shownCardName() const {
    const platform::GameObject* shown = spawnedCard.get();
    if (!shown) return {};
    return shownTemplate_.empty() ? shown->name : shownTemplate_.name();
}

void CardStack::destroyShownCard() {
    if (!spawnedCard) return;
    OnCardDestroy.notify();
    if (auto* card = spawnedCard.get()) card->destroy();
    spawnedCard.reset();
}

void CardStack::sortForPossibleCards() {
    // The lists are rebuilt at every draw, in place: their storage stays from draw to draw.
    const std::size_t ordinaryCount = gatherCandidates(drawValues_, drawPicks_, drawHighPicks_);
    const CardDeckIndex::Card* const* ordinary = drawPicks_.data();
    const std::vector<const CardDeckIndex::Card*>& high = drawHighPicks_;
    const std::size_t highCount = high.size();
    // The weights and their sum in list order (the sum the weighted pick makes).
    availableCards.resize(ordinaryCount);
    availableWeights_.resize(ordinaryCount);
    float weightSum = 0;
    for (std::size_t i = 0; i < ordinaryCount; ++i) {
        availableCards[i] = ordinary[i]->ref;
        availableWeights_[i] = ordinary[i]->weight;
        weightSum += ordinary[i]->weight;
    }
    availableWeightSum_ = weightSum;
    highPriorityCards.resize(highCount);
    for (std::size_t i = 0; i < highCount; ++i)
        highPriorityCards[i] = high[i]->ref;
}

std::size_t CardStack::gatherCandidates(std::vector<float>& drawValues,
                                        std::vector<const CardDeckIndex::Card*>& picks,
                                        std::vector<const CardDeckIndex::Card*>& high) const {
    const CardDeckIndex& index = deck();
    // Group conditions in order, stopping at the first that fails; an empty list holds (also
    // without a value registry, where any condition fails).
    const valueManager* values = valueManager::instance();
    std::optional<Condition::Batch> batch;
    if (values) batch.emplace(*values);
    auto met = [&batch](const std::vector<EventScript::condition>& list) {
        return batch ? batch->allMet(list) : list.empty();
    };
    // The values the cards' range conditions read, once for the whole draw. A value without a
    // script reads as NaN, which no range holds, as no condition holds without its script.
    drawValues.resize(index.slots.size());
    drawValues[CardDeckIndex::alwaysSlot] = 0;
    for (std::size_t i = 1; i < index.slots.size(); ++i) {
        const ValueScript* vs = values ? values->getFirstFittingValue(index.slots[i]) : nullptr;
        drawValues[i] = vs ? vs->value : std::numeric_limits<float>::quiet_NaN();
    }
    const float* now = drawValues.data();
    const CardDeckIndex::Condition* conditions = index.conditions.data();
    // Candidates are gathered as cards of the index first and copied to the lists after.
    picks.resize(index.cardCount);
    const CardDeckIndex::Card** ordinary = picks.data();
    std::size_t ordinaryCount = 0;
    high.clear();
    static const std::vector<int> none;
    for (std::size_t g = 0; g < allCards.size(); ++g) {
        if (!met(allCards[g].subStackCondition)) continue;
        const CardDeckIndex::Card* cards = index.cards[g].data();
        const std::size_t n = index.cards[g].size();
        const std::vector<int>& drawnRow =
            g < cardDrawCount.cnt.size() ? cardDrawCount.cnt[g].drawCnt : none;
        const std::vector<int>& blockedRow =
            g < cardBlockCount.cnt.size() ? cardBlockCount.cnt[g].drawCnt : none;
        const int* drawn = drawnRow.data();
        const int* blocked = blockedRow.data();
        const bool shaped = drawnRow.size() >= n && blockedRow.size() >= n; // as after the start
        for (std::size_t s = 0; s < n; ++s) {
            const CardDeckIndex::Card& card = cards[s];
            int d = shaped || s < drawnRow.size() ? drawn[s] : 0;
            int b = shaped || s < blockedRow.size() ? blocked[s] : 0;
            // A card without EventScript or not drawable has no draws left, whatever its count.
            const bool allowed = (b <= 0) & (d < card.drawLimit);
            bool conditionsMet = true;
            if (card.inlined) {
                // Range tests only answer: a card its counts keep out needs none of them, and
                // the three (those not in use always hold) are tested all at once.
                if (!allowed) continue;
                auto within = [now](const CardDeckIndex::Range& r) {
                    const float v = now[r.slot];
                    return (r.min <= v) & (v <= r.max);
                };
                static_assert(CardDeckIndex::inlineRanges == 3, "a test for each inline range");
                conditionsMet =
                    within(card.range[0]) & within(card.range[1]) & within(card.range[2]);
            } else if (card.script) {
                // In order, stopping at the first that fails: the other kinds may report.
                for (std::uint32_t c = card.conditionsBegin;
                     c < card.conditionsEnd && conditionsMet; ++c) {
                    const CardDeckIndex::Condition& k = conditions[c];
                    const float v = now[k.range.slot];
                    conditionsMet =
                        k.full < 0
                            ? k.range.min <= v && v <= k.range.max
                            : batch && batch->met(
                                           index.fullConditions[static_cast<std::size_t>(k.full)]);
                }
            } else {
                continue;
            }
            if (!conditionsMet || !allowed) continue;
            if (card.highPriority)
                high.push_back(&card);
            else
                ordinary[ordinaryCount++] = &card;
        }
    }
    return ordinaryCount;
}

TemplateRef CardStack::randomStandardCard() {
    // Called on its own, the list may have been changed since the last sort: each card's
    // weight is looked up.
    rndCard.resetElements();
    for (const TemplateRef& candidate : availableCards) {
        if (const CardDeckIndex::Card* card = deckCard(candidate); card && card->script) {
            rndCard.addElement(candidate, card->weight);
        } else if (const EventScript* es = card ? nullptr : cardScript(candidate)) {
            rndCard.addElement(candidate, es->cardPropability);
        } else {
            log::error("Missing 'EventScript' on card '" + candidate.name() + "'");
        }
    }
    return rndCard.getRandomElement();
}

TemplateRef CardStack::pickSortedStandardCard() {
    // Right after the sort: its weights and their sum stand for the list as it is.
    rndCard.elements.resize(availableCards.size());
    for (std::size_t i = 0; i < availableCards.size(); ++i)
        rndCard.elements[i] = {availableCards[i], availableWeights_[i]};
    return rndCard.getRandomElement(availableWeightSum_);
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
    if (!dealt_.empty()) {
        // A dealt card goes before everything; a follow-up waiting stays for the dealt card's
        // result to replace or clear, as after any card.
        next = dealt_;
        dealt_ = TemplateRef();
        reason = "dealt";
    } else if (availableCards.empty() && highPriorityCards.empty() && followUpCard.empty()) {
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
        next = pickSortedStandardCard();
    }
    if (next.empty()) {
        log::error(
            "CardStack: nothing can be drawn and no fallback card is set; no card is shown.");
        return;
    }
    if (spawnCard(next)) traceSpawned(next, reason);
}

bool CardStack::dealNext(const TemplateRef& card) {
    if (!holdsCard(card)) return false;
    dealt_ = card;
    return true;
}

bool CardStack::holdsCard(const TemplateRef& card) const {
    return !card.empty() && (card == fallBackCard || deckPositions().find(card) != nullptr);
}

std::vector<std::string> CardStack::cardNames() const {
    std::vector<std::string> names;
    for (const cardCategory& group : allCards)
        for (const TemplateRef& card : group.groupCards)
            if (!card.empty()) names.push_back(card.name());
    if (!fallBackCard.empty()) names.push_back(fallBackCard.name());
    return names;
}

platform::GameObject* CardStack::spawnCard(const TemplateRef& card) {
    platform::GameObject* instance = world()->instantiate(card.name(), CardParent.get());
    if (!instance) return nullptr;
    spawnedCard.reset(instance);
    shownTemplate_ = card;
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

// The shown card and where it sits in the deck (lastCardIndex), for the transcript.
void CardStack::traceSpawned(const TemplateRef& card, const char* reason) {
    if (!world()->tracing()) return;
    world()->trace("cardSpawned", platform::Json{{"card", card.name()},
                                                 {"group", lastCardIndex.groupIndex},
                                                 {"index", lastCardIndex.cardSubIndex},
                                                 {"inDeck", lastCardIndex.validIndex},
                                                 {"reason", reason}});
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
    if (!es)
        log::error("Event script missing on card");
    else if (direction == E_moveOutDirection::left)
        es->onLeftSwipe();
    else if (direction == E_moveOutDirection::right)
        es->onRightSwipe();
    else if (direction == E_moveOutDirection::up)
        es->onUpSwipe();
    else
        es->onDownSwipe();
    // Stored with the frame of the answer, also when nothing moves the card out now; a reign
    // that this answer ended has reset the deck for the next one.
    if (!reignClosed()) storeAnswered(true);
    onCardSwipe.invoke();
    nextCard(direction);
}

void CardStack::leftSwipe() {
    choose(E_moveOutDirection::left);
}
void CardStack::rightSwipe() {
    choose(E_moveOutDirection::right);
}
void CardStack::upSwipe() {
    choose(E_moveOutDirection::up);
}
void CardStack::downSwipe() {
    choose(E_moveOutDirection::down);
}

void CardStack::additionalChoices(int choiceNr) {
    if (!acceptsInput()) return;
    bool ok = false;
    if (EventScript* es = shownScript())
        ok = es->ExecuteAddtionalChoices(choiceNr);
    else
        log::error("Event script missing on card");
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
    case E_moveOutDirection::left:
        es->onLeftSpwipePreview();
        break;
    case E_moveOutDirection::right:
        es->onRightSpwipePreview();
        break;
    case E_moveOutDirection::up:
        es->onUpSpwipePreview();
        break;
    case E_moveOutDirection::down:
        es->onDownSpwipePreview();
        break;
    case E_moveOutDirection::none:
        break;
    }
}

void CardStack::leftSwipePreview() {
    preview(E_moveOutDirection::left);
}
void CardStack::rightSwipePreview() {
    preview(E_moveOutDirection::right);
}
void CardStack::upSwipePreview() {
    preview(E_moveOutDirection::up);
}
void CardStack::downSwipePreview() {
    preview(E_moveOutDirection::down);
}

void CardStack::additionalChoicesPreview(int choiceNr) {
    if (!acceptsInput()) return;
    if (EventScript* es = shownScript())
        es->PreviewAddtionalChoices(choiceNr);
    else
        log::error("Event script missing on card");
}

void CardStack::resetSwipePreview() {
    // Unlike choices and previews, a reset also passes during a move-out: the swipe resets in
    // the frame of the choice, and the values must not go on showing the previews of a card
    // that is leaving.
    if (EventScript* es = shownScript())
        es->onSwipePreviewReset();
    else
        log::error("Event script missing on card");
}

void CardStack::nextCard() {
    nextCard(E_moveOutDirection::none);
}

void CardStack::nextCard(E_moveOutDirection direction) {
    if (!cardMoveEnabled || moveOutRunning_ || drawPending_ || reignClosed()) return;
    storeAnswered(true); // the card leaves: it is not shown again after a restart
    moveOutDirection_ = direction;
    startTask(moveCardOut(direction));
}

void CardStack::setCardMoveEnable(bool enable) {
    cardMoveEnabled = enable;
}

bool CardStack::getCardMoveEnabled() const {
    return cardMoveEnabled;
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
        log::error("CardStack: the saved card cannot be restored and no fallback card is set; no "
                   "card is shown.");
        return;
    }
    platform::GameObject* instance = world()->instantiate(card.name(), CardParent.get());
    if (!instance) return;
    spawnedCard.reset(instance);
    shownTemplate_ = card;
    placeSpawned(instance);
    traceSpawned(card, "restore");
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
    const CardDeckIndex::Position* at = deckPositions().find(card);
    getCardIndex_result = at ? cardIndex{at->group, at->card, true} : cardIndex{0, 0, false};
    return getCardIndex_result;
}

bool CardStack::cardIndexValid(const cardIndex& index) const {
    if (index.groupIndex < 0 || index.groupIndex >= static_cast<int>(allCards.size())) return false;
    const auto& group = allCards[static_cast<std::size_t>(index.groupIndex)];
    return index.cardSubIndex >= 0 &&
           index.cardSubIndex < static_cast<int>(group.groupCards.size());
}

// --- count tables ---------------------------------------------------------------------------

CardCountTable::Shape CardStack::deckShape() const {
    CardCountTable::Shape shape(allCards.size());
    for (std::size_t g = 0; g < allCards.size(); ++g)
        shape[g] = allCards[g].groupCards.size();
    return shape;
}

void CardStack::createAllCardCntList(std::vector<cardCount>& table) const {
    table = CardCountTable::zeroed(deckShape());
}

void CardStack::copyAllCardCntList(const std::vector<cardCount>& source,
                                   std::vector<cardCount>& target) const {
    CardCountTable::copyCounts(source, target);
}

void CardStack::resizeTable(CardCountTable& table, const char* key) {
    if (table.resize(deckShape())) table.save(world()->prefs(), key);
}

void CardStack::resizeAllCardDrawCnt() {
    resizeTable(cardDrawCount, drawKey);
}
void CardStack::resizeAllCardBlockCnt() {
    resizeTable(cardBlockCount, blockKey);
}

void CardStack::addDrawCnt(const TemplateRef& card) {
    cardIndex at = getCardIndex(card);
    if (!at.validIndex) {
        log::error(notFound);
        return;
    }
    const int count = cardDrawCount.add(static_cast<std::size_t>(at.groupIndex),
                                        static_cast<std::size_t>(at.cardSubIndex));
    saveDrawCnt();
    if (world()->tracing())
        world()->trace("drawCount", platform::Json{{"card", card.name()},
                                                   {"group", at.groupIndex},
                                                   {"index", at.cardSubIndex},
                                                   {"count", count}});
}

void CardStack::addBlockCnt(const TemplateRef& card) {
    // A card outside the deck is read from its template: its block cannot be counted, which
    // is reported.
    const CardDeckIndex::Card* inDeck = deckCard(card);
    const EventScript* es = inDeck ? nullptr : cardScript(card);
    int block =
        inDeck ? (inDeck->script ? inDeck->redrawBlockCnt : 0) : (es ? es->redrawBlockCnt : 0);
    if (block == 0) return;
    cardIndex at = getCardIndex(card);
    if (!at.validIndex) {
        log::error(notFound);
        return;
    }
    cardBlockCount.set(static_cast<std::size_t>(at.groupIndex),
                       static_cast<std::size_t>(at.cardSubIndex), block);
    saveBlockCnt();
    if (world()->tracing())
        world()->trace("blockCount", platform::Json{{"card", card.name()},
                                                    {"group", at.groupIndex},
                                                    {"index", at.cardSubIndex},
                                                    {"count", block}});
}

void CardStack::decrementBlockCounts() {
    bool changed = cardBlockCount.decrement();
    saveBlockCnt(); // mostly nothing is blocked: the table is then not written again
    // The cards still blocked after this draw, whenever a block count went down.
    if (world()->tracing() && changed) {
        platform::Json blocked = platform::Json::array();
        for (std::size_t g = 0; g < cardBlockCount.cnt.size(); ++g)
            for (std::size_t s = 0; s < cardBlockCount.cnt[g].drawCnt.size(); ++s)
                if (int b = cardBlockCount.cnt[g].drawCnt[s]; b > 0)
                    blocked.push_back(platform::Json{{"group", g}, {"index", s}, {"count", b}});
        world()->trace("blockCounts", platform::Json{{"blocked", std::move(blocked)}});
    }
}

bool CardStack::loadDrawCnt() {
    return cardDrawCount.load(world()->prefs(), drawKey);
}
bool CardStack::loadBlockCnt() {
    return cardBlockCount.load(world()->prefs(), blockKey);
}
void CardStack::saveDrawCnt() {
    cardDrawCount.save(world()->prefs(), drawKey);
}
void CardStack::saveBlockCnt() {
    cardBlockCount.save(world()->prefs(), blockKey);
}

void CardStack::saveCardIndex() {
    // Written at every draw: the record's text,
    // {"groupIndex":1,"cardSubIndex":0,"validIndex":true}, composed directly.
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
                log::warning("Element of 'allCards' (group index: " + std::to_string(g) +
                             ", sub index: " + std::to_string(s) + ") in group '" +
                             allCards[g].groupName + "': Prefab/Gameobject is missing");
                continue;
            }
            for (std::size_t g2 = 0; g2 < allCards.size(); ++g2)
                for (std::size_t s2 = 0; s2 < allCards[g2].groupCards.size(); ++s2) {
                    if ((g2 == g && s2 == s) || allCards[g2].groupCards[s2] != card) continue;
                    log::warning("Duplicate of card '" + card.name() + "' in group '" +
                                 allCards[g].groupName +
                                 "' found (group index: " + std::to_string(g) +
                                 ", sub index: " + std::to_string(s) + "): in group '" +
                                 allCards[g2].groupName + "' (group index: " + std::to_string(g2) +
                                 ", sub index: " + std::to_string(s2) + ")");
                    ++duplicates;
                }
        }
    }
    if (duplicates > 0)
        log::error(std::to_string(duplicates) + " duplicate cards in 'allCards' found. Counting of "
                                                "cards and load/save of actual card could fail.");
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
        if (!card.empty()) cardTerms(cardScript(card), world()->prototype(card.name()));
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
